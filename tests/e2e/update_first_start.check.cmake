# Checks of what update_first_start.script left, included by run.cmake with WORK set: the
# version file holds "1" and the record both update flags.
file(READ ${WORK}/docs/lastUpdateVersion.txt version)
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON xml GET "${record}" main xml_loaded)
string(JSON zip GET "${record}" main download_zip)
message(STATUS "version file '${version}', xml_loaded ${xml}, download_zip ${zip}")
if(NOT version STREQUAL "1" OR NOT xml EQUAL 1 OR NOT zip EQUAL 1)
  message(FATAL_ERROR "wanted the version file \"1\" and both update flags 1")
endif()
