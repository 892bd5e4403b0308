# 3 lives, the life clock started as the game starts (the driver's first second), a few tickets and a new station.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"bonus_life\":2,\"gacha_ticket\":2,\"yamanotesen\":1,\"challenge_number3\":8,\"challenge_cnt\":7,\"lv\":10,\"exp\":553,\"gem\":120},\"quenzo\":{\"quenzoUID\":\"e2e-menu\"}}")
