# What social.script left in the record: the help seen, and the link's auto-login asked for.
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON seen GET "${record}" main jovalin_help_seen)
string(JSON autologin ERROR_VARIABLE missing GET "${record}" jovalin jovalinAutologin)
if(NOT seen EQUAL 1 OR NOT autologin EQUAL 1)
  message(FATAL_ERROR "wanted the help seen and auto-login 1, the record holds ${seen} and ${autologin}")
endif()
