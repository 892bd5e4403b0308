# The typed name stays in the record although the service refused it.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON name GET "${record}" main playername)
if(NOT name STREQUAL "Ryo")
  message(FATAL_ERROR "wanted the name Ryo in the record, it holds ${name}")
endif()
