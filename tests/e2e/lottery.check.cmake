# Checks of the record lottery.script left, included by run.cmake with WORK set: one draw from a
# fresh record's 100 big gems, saved with its item, the draw since the last run and the count.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON gems GET "${record}" main gem)
string(JSON draws GET "${record}" main lot_limit)
string(JSON item GET "${record}" main skill_no)
string(JSON total GET "${record}" quenzo totalGachaCount)
message(STATUS "gems ${gems}, draws ${draws}, item ${item}, total draws ${total}")
if(NOT gems EQUAL 90 OR NOT draws EQUAL 1 OR NOT total EQUAL 1)
  message(FATAL_ERROR "wanted 90 big gems after one draw, counted once in each counter")
endif()
if(NOT item EQUAL 7)
  message(FATAL_ERROR "wanted the item the seed draws, 7, as the next run's item")
endif()
