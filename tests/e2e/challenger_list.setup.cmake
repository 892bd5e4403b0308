# At rival 8, the first of the gallery's second section, with no entry prompt due.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"challenge_number3\":8,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101},\"quenzo\":{\"quenzoUID\":\"e2e-challengers\"}}")
