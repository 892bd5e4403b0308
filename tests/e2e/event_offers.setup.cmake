# 3 lives and 10 big gems, no entry prompt due; every event's shop opens at once. Bike 6 at
# level 1 (100 big gems), bike 7 at 3 with challenge 4 cleared, bike 8 at 5.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":10,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"vostrel_first_play\":1,\"vostrel_stage_clear\":1,\"wumbel_first_play\":1,\"wumbel_stage_num\":61,\"solvick_first_play\":1,\"solvick_stage_num\":5,\"zenri_no_6\":1,\"zenri_no_7\":3,\"zenri_no_8\":5},\"quenzo\":{\"quenzoUID\":\"e2e-event-offers\"}}")
