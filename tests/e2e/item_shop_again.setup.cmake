# 3 lives and 20 big gems; the day's login bonus brings 10 more.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":20},\"quenzo\":{\"quenzoUID\":\"e2e-shop\"}}")
