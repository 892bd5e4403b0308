# Checks of event_terms_cleared.script's dump, included by run.cmake with WORK set.
read_dump(event_terms_cleared dump)
find_node("${dump}" image images/player1.png badge 50 170)
find_node("${dump}" image images/vostrel_terms_bg.png slot)
if(NOT badge OR slot)
  message(FATAL_ERROR "a cleared ladder should show the player badge and no term slot")
endif()
message(STATUS "all cleared: the player badge, no term slots")
