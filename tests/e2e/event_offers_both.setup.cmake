# Player level 1 and 10 big gems, no entry prompt due; bike 6 at level 3 (200 big gems and
# player level 5), its shop opening at once.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":10,\"lv\":1,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"vostrel_first_play\":1,\"vostrel_stage_clear\":1,\"zenri_no_6\":3},\"quenzo\":{\"quenzoUID\":\"e2e-event-offers-both\"}}")
