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
# A script may bring what WORK holds before it runs (files in WORK/docs, say):
# NAME.setup.cmake beside NAME.script.
if(SCRIPT)
  string(REGEX REPLACE "\\.script$" ".setup.cmake" setup "${SCRIPT}")
  if(NOT setup STREQUAL SCRIPT AND EXISTS "${setup}")
    include("${setup}")
  endif()
endif()
set(args --headless --docs ${WORK}/docs --seed 1 --out ${WORK} --settings ${WORK}/settings.ini)
if(SCRIPT)
  list(APPEND args --script ${SCRIPT})
endif()
if(DEFINED ARGS)
  string(REPLACE "," ";" extra "${ARGS}")
  list(APPEND args ${extra})
endif()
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
