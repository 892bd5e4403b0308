# A rival whose prefecture brings the sea into the run.
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"challenge_number3\":90},\"quenzo\":{\"quenzoUID\":\"e2e-surfaces\"}}")

# Its taps were found on a road with no other rider.
set(ARGS --no-computer-riders)
