# Checks of what event_shops.script left: the Wumbel shop's present box, a Solvick run on
# screen, and the record paid for item 1 only, naming it as the run's skill.
read_dump(shop_wumbel dump)
find_node("${dump}" image images/present_box.png box)
if(NOT box)
  message(FATAL_ERROR "shop_wumbel.json: no present box past the last stage")
endif()
expect_run_dump()
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON gem GET "${record}" main gem)
string(JSON skill GET "${record}" main skill_no)
if(NOT gem EQUAL 35 OR NOT skill EQUAL 1)
  message(FATAL_ERROR "wanted 35 big gems and skill 1, the record holds ${gem} and ${skill}")
endif()
