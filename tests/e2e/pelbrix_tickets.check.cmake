# Checks of the record pelbrix_tickets.script left, included by run.cmake with WORK set.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON level GET "${record}" main zenri_no_5)
string(JSON pass GET "${record}" main discount_pass)
if(NOT level EQUAL 2 OR NOT pass EQUAL 2)
  message(FATAL_ERROR "wanted bike 5 at level 2 with 2 tickets, got level ${level} with ${pass}")
endif()
