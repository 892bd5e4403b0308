# The name typed and the declined prompt are in the record; the mail form and the store page
# were asked for.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON name GET "${record}" main playername)
string(JSON flag GET "${record}" main evalutionFlag)
if(NOT name STREQUAL "Vel 子")
  message(FATAL_ERROR "the stored name is '${name}', wanted 'Vel 子'")
endif()
if(NOT flag STREQUAL "ON")
  message(FATAL_ERROR "the prompt's flag is '${flag}', wanted true")
endif()
foreach(line "mail form (not opened here): to support@velkaro.example, 1 attachment(s)"
             "url (not opened here): https://play.example/store/apps/details?id=velkaro")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks '${line}':\n${out}")
  endif()
endforeach()
