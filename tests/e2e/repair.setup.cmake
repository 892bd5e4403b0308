# No lives, the life clock started as the game starts (the driver's first second); past the
# tutorial and the social help, so the day's notice is the entry prompt.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":0,\"pointTime\":1798761600,\"exp\":50,\"jovalin_help_seen\":1},\"quenzo\":{\"quenzoUID\":\"e2e-repair\"}}")
