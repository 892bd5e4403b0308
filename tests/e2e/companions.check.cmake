# Checks of what companions.script left in WORK, included by run.cmake: the three companions.

read_dump(companions run)
foreach(n 1 2 3)
  find_node("${run}" image images/rider_vostrel${n}.png companion)
  if(NOT companion)
    message(FATAL_ERROR "no companion ${n}")
  endif()
endforeach()
message(STATUS "the three companions ride behind the player")
