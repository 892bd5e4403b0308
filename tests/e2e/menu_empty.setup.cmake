# No lives, the life clock started as the game starts (the driver's first second).
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":0,\"pointTime\":1798761600},\"quenzo\":{\"quenzoUID\":\"e2e-menu-empty\"}}")
