# Checks of the record lives.script left, included by run.cmake with WORK set: every life is
# back and the clock is idle.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON point GET "${record}" main point)
string(JSON clock GET "${record}" main pointTime)
message(STATUS "lives ${point}, clock ${clock}")
if(NOT point EQUAL 7 OR NOT clock EQUAL 0)
  message(FATAL_ERROR "wanted 7 lives and an idle clock, the record holds ${point} and ${clock}")
endif()
