# Checks of what fever_vostrel.script left in WORK, included by run.cmake: the fever group
# holds the Vostrel picture.

read_dump(fever_vostrel run)
find_node("${run}" name feverBG fever)
if(NOT fever)
  message(FATAL_ERROR "no fever background")
endif()
find_node("${fever}" image images/bg_db_vostrel.jpg picture)
if(NOT picture)
  message(FATAL_ERROR "the fever background has no Vostrel picture")
endif()
message(STATUS "the Vostrel fever background turns its picture")
