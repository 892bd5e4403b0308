# Checks of what collabo_run.script left: the Solvick panel chosen, a run on screen, and the
# record naming the carousel as the menu to reopen, against the first rival's score.
read_dump(collabo_solvick dump)
find_node("${dump}" image images/collabo_img_solvick.png picture)
if(NOT picture)
  message(FATAL_ERROR "collabo_solvick.json: no Solvick panel")
endif()
expect_run_dump()
file(READ ${WORK}/docs/_294817365_dovanse_save.dat record)
string(JSON sce GET "${record}" main isAutoSce)
string(JSON target GET "${record}" main orlett_score)
if(NOT sce STREQUAL "COLLABO" OR NOT target EQUAL 10000)
  message(FATAL_ERROR "wanted COLLABO and 10000, the record holds ${sce} and ${target}")
endif()
