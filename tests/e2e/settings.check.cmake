# Checks of settings.script, included by run.cmake with WORK set: the music switch saved off and
# the other frame rate written for the next start.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON music GET "${record}" main setting_soundbgm)
if(NOT music STREQUAL "OFF")
  message(FATAL_ERROR "wanted the music switch saved off, the record holds '${music}'")
endif()
file(READ ${WORK}/docs/fps.txt rate)
if(NOT rate STREQUAL "30")
  message(FATAL_ERROR "wanted fps.txt to hold 30, it holds '${rate}'")
endif()
if(NOT EXISTS ${WORK}/fps_dialog.png)
  message(FATAL_ERROR "the frame-rate dialog was not reached")
endif()
