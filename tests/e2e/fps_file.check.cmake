# Checks of fps_file.script, included by run.cmake with WORK set. The same script runs once more
# with no frame-rate file; the rider's way from the first dump to the second is compared.

function(player_x file out)
  file(READ "${file}" dump)
  find_node("${dump}" name player player)
  if(NOT player)
    message(FATAL_ERROR "${file}: no player on screen")
  endif()
  string(JSON x GET "${player}" x)
  # CMake's math takes whole numbers: hundredths of a pixel.
  if(NOT x MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "${file}: the player's x is '${x}'")
  endif()
  set(sign "${CMAKE_MATCH_1}")
  string(SUBSTRING "${CMAKE_MATCH_4}00" 0 2 cents)
  math(EXPR hundredths "${sign}(${CMAKE_MATCH_2} * 100 + 1${cents} - 100)")
  set(${out} ${hundredths} PARENT_SCOPE)
endfunction()

set(at60 ${WORK}/at60)
file(MAKE_DIRECTORY ${at60}/docs)
execute_process(
  COMMAND ${VELKARO} --headless --docs ${at60}/docs --seed 1 --out ${at60} --settings ${WORK}/settings.ini
          --script ${SCRIPT}
  RESULT_VARIABLE rc60
  OUTPUT_VARIABLE out60
  ERROR_VARIABLE out60)
if(NOT rc60 EQUAL 0)
  message(FATAL_ERROR "the run without a frame-rate file exited with ${rc60}\n${out60}")
endif()

player_x(${WORK}/fps_start.json a30)
player_x(${WORK}/fps_end.json b30)
player_x(${at60}/fps_start.json a60)
player_x(${at60}/fps_end.json b60)
math(EXPR way30 "${b30} - ${a30}")
math(EXPR way60 "${b60} - ${a60}")
message(STATUS "the rider's way in 60 frames: ${way30} at 30 fps, ${way60} at 60 fps (hundredths of a pixel)")
# Twice, give or take 3 %.
math(EXPR off "${way30} - 2 * ${way60}")
if(off LESS 0)
  math(EXPR off "-(${off})")
endif()
math(EXPR slack "${way60} * 6 / 100")
if(way60 LESS_EQUAL 0 OR off GREATER slack)
  message(FATAL_ERROR "at 30 fps the rider went ${way30}, wanted about twice ${way60}")
endif()
