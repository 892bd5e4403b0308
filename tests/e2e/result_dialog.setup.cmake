# The first rival after 200 failed tries: its 10,000 points eased by half to 5,000.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"lv\":3,\"challenge_number3\":1,\"challenge_cnt\":200,\"gem\":0},\"quenzo\":{\"quenzoUID\":\"e2e-result-dialog\"}}")
