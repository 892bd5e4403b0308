# Level 10 with every other entry prompt behind it, on a day whose number with rating type 6
# makes the rating request the prompt.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"lv\":10,\"exp\":553,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"evalutionType\":6},\"quenzo\":{\"quenzoUID\":\"e2e-rename\"}}")
