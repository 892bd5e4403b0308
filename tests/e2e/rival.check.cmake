# Checks of what rival.script left in WORK, included by run.cmake.

# The pass was saved during the run (the backup is the record one save behind the settlement's),
# and the settlement moved the race on to the second rival.
foreach(check "backup_dovanse_save2.dat;1" "_294817365_dovanse_save.dat;2")
  list(GET check 0 file)
  list(GET check 1 wanted)
  set(record ${WORK}/docs/${file})
  if(NOT EXISTS "${record}")
    message(FATAL_ERROR "no record was saved: ${record}")
  endif()
  file(READ "${record}" text)
  string(JSON number ERROR_VARIABLE err GET "${text}" main challenge_number3)
  if(err OR NOT number EQUAL wanted)
    message(FATAL_ERROR "${file} holds the challenge number '${number}' (${err}), wanted ${wanted}")
  endif()
endforeach()

read_dump(rival_end dump)
find_node("${dump}" image images/rival/rival2.png next 600 160)
if(NOT next)
  message(FATAL_ERROR "the second rival's picture is not at (600, 160)")
endif()
find_node("${dump}" image images/rival/rival1.png first 590 170)
if(first)
  message(FATAL_ERROR "the first rival's picture is still shown")
endif()
message(STATUS "rival 1 passed and saved; rival 2 is the target, and the next after the run")
