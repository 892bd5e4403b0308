# Checks of the record startup.script left, included by run.cmake with WORK set: the fresh
# record's big gems with the bonus of a second day in a row, and the day stored as a date.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON gems GET "${record}" main gem)
string(JSON days GET "${record}" quenzo fqPlayingDayCount)
string(JSON launches GET "${record}" quenzo totalLaunchCount)
string(JSON bonusDay GET "${record}" quenzo fqLoginBonus)
message(STATUS "gems ${gems}, consecutive days ${days}, launches ${launches}, bonus day ${bonusDay}")
if(NOT gems EQUAL 110 OR NOT days EQUAL 2 OR NOT launches EQUAL 1)
  message(FATAL_ERROR "wanted 110 big gems, 2 days in a row and 1 launch")
endif()
if(NOT bonusDay MATCHES "^20[0-9][0-9][01][0-9][0-3][0-9]$")
  message(FATAL_ERROR "the login-bonus day is not a whole date: ${bonusDay}")
endif()
