# 3 lives, the clock at the first second of the epoch.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1},\"quenzo\":{\"quenzoUID\":\"e2e-lives\"}}")
