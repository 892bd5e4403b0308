# No lives and no entry prompt due, the life clock started as the game starts (the driver's first second).
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":0,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"pointTime\":1798761600},\"quenzo\":{\"quenzoUID\":\"e2e-menu-empty\"}}")
