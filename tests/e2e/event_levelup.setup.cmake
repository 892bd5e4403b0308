# 3 lives, no entry prompt due, the Vostrel event played before: bike 6 at level 1 and 200 big
# gems (the day's login bonus brings 10 more).
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":200,\"zenri_no_6\":1,\"vostrel_first_play\":1,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101},\"quenzo\":{\"quenzoUID\":\"e2e-levelup\"}}")
