# 3 lives, no entry prompt due, the Wumbel event played before at stage 10 with bike 8 at
# level 3, and the companion app's note of its third achievement waiting in the documents.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"gem\":100,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"wumbel_first_play\":1,\"wumbel_stage_num\":10,\"zenri_no_8\":3},\"quenzo\":{\"quenzoUID\":\"e2e-companion-link\"}}")
file(WRITE ${WORK}/docs/fromwumbelneo.txt "G3h4I5j6K7l8M9n0O1p2Q3r4S5t6U7v8")
