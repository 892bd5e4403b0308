# 3 lives and 20 big gems, no entry prompt due; the day's login bonus brings 10 more.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":20,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101},\"quenzo\":{\"quenzoUID\":\"e2e-video\"}}")
