# Wumbel stage 2 (ten jumps) next, 500 big gems, no entry prompt due.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"wumbel_stage_num\":2,\"zenri_no_8\":1,\"gem\":500,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101},\"quenzo\":{\"quenzoUID\":\"e2e-wumbel-clear\"}}")
