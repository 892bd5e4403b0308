# The social help seen and today's notice shown (the driver's first second, local time), so that
# no entry prompt saves at the after-run menu and the backup stays one save behind.
set(ENV{SOURCE_DATE_EPOCH} 1798761600)
string(TIMESTAMP today "%Y%m%d")
file(WRITE ${WORK}/docs/_294817365_dovanse_save.dat
     "{\"main\":{\"jovalin_help_seen\":1,\"day_notice_open\":${today}},\"quenzo\":{\"quenzoUID\":\"e2e-rival\"}}")
