# The record after the level-up: bike 6 at level 2 and the 210 big gems less level 1's price.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON level GET "${record}" main zenri_no_6)
string(JSON gems GET "${record}" main gem)
if(NOT level EQUAL 2 OR NOT gems EQUAL 110)
  message(FATAL_ERROR "wanted bike 6 at level 2 and 110 big gems, the record holds ${level} and ${gems}")
endif()
