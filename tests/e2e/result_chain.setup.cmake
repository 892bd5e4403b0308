# Level 10 at its first point of experience, so the run's experience raises no level (which
# would bring the lives back).
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"lv\":10,\"exp\":524},\"quenzo\":{\"quenzoUID\":\"e2e-result-chain\"}}")
