# 3 lives and 40 big gems, no entry prompt due; the Vostrel stages all cleared, the Wumbel
# stage past the last and the Solvick explanation seen, so each event opens its shop at once.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":40,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"vostrel_first_play\":1,\"vostrel_stage_clear\":1,\"wumbel_first_play\":1,\"wumbel_stage_num\":61,\"solvick_first_play\":1,\"solvick_stage_num\":3},\"quenzo\":{\"quenzoUID\":\"e2e-event-shops\"}}")
