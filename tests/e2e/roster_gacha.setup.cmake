# One gacha ticket and every character but the first owned, no entry prompt due.
set(owned "")
foreach(n RANGE 2 288)
  math(EXPR bike "1000 + ${n}")
  string(APPEND owned ",\"zenri_no_${bike}\":1")
endforeach()
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gacha_ticket\":1,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101${owned}},\"quenzo\":{\"quenzoUID\":\"e2e-roster\"}}")
