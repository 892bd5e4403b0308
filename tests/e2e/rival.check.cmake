# Checks of what rival.script left in WORK, included by run.cmake.

# The record on disk holds the rival passed.
set(record ${WORK}/docs/_294817365_dovanse_save.dat)
if(NOT EXISTS "${record}")
  message(FATAL_ERROR "no record was saved: ${record}")
endif()
file(READ "${record}" text)
string(JSON passed ERROR_VARIABLE err GET "${text}" main challenge_number3)
if(err OR NOT passed EQUAL 1)
  message(FATAL_ERROR "the record's challenge number is '${passed}' (${err}), wanted 1")
endif()

read_dump(rival_end dump)
find_node("${dump}" image images/rival/rival2.png next 600 160)
if(NOT next)
  message(FATAL_ERROR "the second rival's picture is not at (600, 160)")
endif()
find_node("${dump}" image images/rival/rival1.png first 590 170)
if(first)
  message(FATAL_ERROR "the first rival's picture is still shown")
endif()
message(STATUS "rival 1 passed and saved; rival 2 is the target")
