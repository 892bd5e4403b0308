# Both "new" marks were seen: the records cleared and saved them.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON station GET "${record}" main yamanotesen)
string(JSON nankyoku GET "${record}" main nankyoku)
if(NOT station EQUAL 0 OR NOT nankyoku EQUAL 0)
  message(FATAL_ERROR "the record holds yamanotesen ${station} and nankyoku ${nankyoku}, wanted 0 and 0")
endif()
