# Records worth showing: a best no-miss run past row 10 of the stations, 20 km in all, both
# "new" marks raised, the tenth gold pot a little damaged and three event bikes owned.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"point\":3,\"pointTime\":1798761600,\"help_no_a\":1,\"jovalin_help_seen\":1,\"day_notice_open\":20270101,\"best\":1234567,\"bestdistance\":2350,\"total\":20000,\"yamanotesen\":1,\"nankyoku\":1,\"gold_number\":10,\"gold_point\":30,\"zenri_no_5\":3,\"zenri_no_8\":3,\"zenri_no_9\":7},\"quenzo\":{\"quenzoUID\":\"e2e-records\"}}")
