# Checks of what pelbrix_entry.script left: a run on screen, the page seen and the tutorial
# marked done, the run a Pelbrix one.
expect_run_dump()
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON seen GET "${record}" main pelbrix_second_play)
string(JSON tutorial GET "${record}" main help_no_a)
if(NOT seen EQUAL 1 OR NOT tutorial EQUAL 1)
  message(FATAL_ERROR "wanted the page seen and the tutorial done, got ${seen} and ${tutorial}")
endif()
