# Checks of ads.script's output, included by run.cmake with the output in `out`.
foreach(line "banner ad start playing_banner" "ads: no provider here, playing_banner_adgene not shown")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks '${line}':\n${out}")
  endif()
endforeach()
message(STATUS "the playing banner was asked for: playing_banner_adgene")
