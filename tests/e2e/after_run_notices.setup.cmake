# One point of experience short of level 2, a best no-miss distance of 1250 m and a total of
# 16,000 m, with no rung stored yet.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"lv\":1,\"exp\":36,\"bestdistance\":1250,\"total\":16000},\"quenzo\":{\"quenzoUID\":\"e2e-after-run\"}}")
