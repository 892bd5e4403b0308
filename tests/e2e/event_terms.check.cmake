# Checks of event_terms.script's dump, included by run.cmake with WORK set.
read_dump(event_terms dump)
find_node("${dump}" image images/vostrel_terms_bg.png slot 170 190)
find_node("${dump}" image images/vostrel_gem1.png gem 42 186)
if(NOT slot OR NOT gem)
  message(FATAL_ERROR "stage 9's first term slot or its orange gem icon is missing")
endif()
message(STATUS "stage 9: the orange gem in the first term slot")
