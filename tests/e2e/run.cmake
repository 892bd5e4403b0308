# Runs one driver script in a fresh documents folder and checks the exit code.
#   VELKARO  the game          SCRIPT  the script (may be empty: no --script)
#   WORK     a fresh folder    ARGS    further arguments, ','-separated
#   EXPECT   the exit code (0 by default)
#   EXPECT_OUTPUT  a regular expression the output must match
if(NOT DEFINED EXPECT)
  set(EXPECT 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/docs)
# A script may bring what WORK holds before it runs, beside NAME.script: NAME.docs/, whose
# files are copied into the documents folder; NAME.setup.cmake, which may write more there;
# NAME.settings.ini, the settings the game reads (else none, every default).
set(settings ${WORK}/settings.ini)
if(SCRIPT)
  string(REGEX REPLACE "\\.script$" "" base "${SCRIPT}")
  if(NOT base STREQUAL SCRIPT)
    if(IS_DIRECTORY "${base}.docs")
      file(COPY "${base}.docs/" DESTINATION ${WORK}/docs)
    endif()
    if(EXISTS "${base}.setup.cmake")
      include("${base}.setup.cmake")
    endif()
    if(EXISTS "${base}.settings.ini")
      set(settings "${base}.settings.ini")
    endif()
  endif()
endif()
set(args --headless --docs ${WORK}/docs --seed 1 --out ${WORK} --settings ${settings})
if(SCRIPT)
  list(APPEND args --script ${SCRIPT})
endif()
if(DEFINED ARGS)
  string(REPLACE "," ";" extra "${ARGS}")
  list(APPEND args ${extra})
endif()
# The virtual clock starts at 2027-01-01 00:00 UTC; in UTC every machine sees that same local
# day, which the records of the scripts name.
set(ENV{TZ} UTC)
execute_process(
  COMMAND ${VELKARO} ${args}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT rc STREQUAL "${EXPECT}")
  message(FATAL_ERROR "velkaro ${args} exited with ${rc}, wanted ${EXPECT}\n${out}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match '${EXPECT_OUTPUT}':\n${out}")
endif()
# A script may bring checks of what it left in WORK: NAME.check.cmake beside NAME.script.
if(SCRIPT)
  string(REGEX REPLACE "\\.script$" ".check.cmake" check "${SCRIPT}")
  if(NOT check STREQUAL SCRIPT AND EXISTS "${check}")
    include(${CMAKE_CURRENT_LIST_DIR}/dumps.cmake)
    include("${check}")
  endif()
endif()
