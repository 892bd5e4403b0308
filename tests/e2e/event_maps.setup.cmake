# 3 lives, no entry prompt due; Vostrel, Wumbel and Lunbo played before, at Vostrel stage 21,
# Wumbel stage 10 and Lunbo mission 17, riding the Vostrel bike.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"vostrel_first_play\":1,\"wumbel_first_play\":1,\"lunbo_first_play\":1,\"vostrel_stage_num\":21,\"wumbel_stage_num\":10,\"lunbo_stage_num\":17,\"current_zenri_no\":6,\"zenri_no_6\":1,\"zenri_no_9\":2},\"quenzo\":{\"quenzoUID\":\"e2e-event-maps\"}}")
