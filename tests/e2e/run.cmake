# Runs one driver script in a fresh documents folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/docs)
execute_process(
  COMMAND ${VELKARO} --headless --docs ${WORK}/docs --seed 1 --script ${SCRIPT} --out ${WORK}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited with ${rc}")
endif()
