# Bike 5 at level 1 with no tickets counted; the Android share sheet reports each share as sent.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"zenri_no_5\":1,\"discount_pass\":0,\"gem\":0,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101},\"quenzo\":{\"quenzoUID\":\"e2e-pelbrix\"}}")
