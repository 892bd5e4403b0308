# Well into the first lap: the first rival of stop 39 (northernmost), with 3 lives and no entry prompt due.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"challenge_number3\":229,\"lv\":10,\"exp\":553,\"gem\":120,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101},\"quenzo\":{\"quenzoUID\":\"e2e-map\"}}")
