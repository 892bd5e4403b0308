# Checks of what item_shop.script left while its run goes on: a run on screen, and the record
# paid for item 1 and naming it as the run's skill.
expect_run_dump()
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON gem GET "${record}" main gem)
string(JSON skill GET "${record}" main skill_no)
if(NOT gem EQUAL 15 OR NOT skill EQUAL 1)
  message(FATAL_ERROR "wanted 15 big gems and skill 1, the record holds ${gem} and ${skill}")
endif()
