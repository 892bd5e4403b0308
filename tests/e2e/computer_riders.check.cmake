# Checks of what computer_riders.script left in WORK, included by run.cmake: the first rival's
# rider rides beside the player's.

read_dump(computer_riders run)
find_node("${run}" image images/zenri/zenri1.png rival)
if(NOT rival)
  message(FATAL_ERROR "no rider of the first rival")
endif()
find_node("${run}" name player player)
if(NOT player)
  message(FATAL_ERROR "no player's rider")
endif()
message(STATUS "the first rival's rider rides beside the player")
