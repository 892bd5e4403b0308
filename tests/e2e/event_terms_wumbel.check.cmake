# Checks of event_terms_wumbel.script's dump, included by run.cmake with WORK set.
read_dump(event_terms_wumbel dump)
find_node("${dump}" image images/item_score.png first 42 190)
find_node("${dump}" image images/item_score.png second 342 190)
if(NOT first OR second)
  message(FATAL_ERROR "Wumbel stage 6 wants a gem icon in the first term slot only")
endif()
expect_tint("${first}" "#ff6600ff" "Wumbel stage 6's first term")
message(STATUS "Wumbel stage 6: the orange gem in the first slot")
