# Checks of the record tutorial_help.script left, included by run.cmake with WORK set: the
# tutorial's end saved it as done.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON done GET "${record}" main help_no_a)
message(STATUS "help_no_a ${done}")
if(NOT done EQUAL 1)
  message(FATAL_ERROR "wanted help_no_a 1 after the tutorial's last page, the record holds ${done}")
endif()
