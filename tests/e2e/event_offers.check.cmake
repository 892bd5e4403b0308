# The video that found no provider paid nothing and no bike went up.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON gem GET "${record}" main gem)
string(JSON vostrel GET "${record}" main zenri_no_6)
if(NOT gem EQUAL 20 OR NOT vostrel EQUAL 1)
  message(FATAL_ERROR "wanted 20 big gems and bike 6 at level 1, the record holds ${gem} and ${vostrel}")
endif()
