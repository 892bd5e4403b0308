# Player level 1 and 5000 big gems, no entry prompt due. Bike 6 at level 3 (player level 5),
# bike 7 at 3 with challenge 4 the current one, bike 8 at 5 with the stages up to 10 passed.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":5000,\"lv\":1,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"vostrel_first_play\":1,\"vostrel_stage_clear\":1,\"wumbel_first_play\":1,\"wumbel_stage_num\":10,\"solvick_first_play\":1,\"solvick_stage_num\":4,\"zenri_no_6\":3,\"zenri_no_7\":3,\"zenri_no_8\":5},\"quenzo\":{\"quenzoUID\":\"e2e-event-offers-terms\"}}")
