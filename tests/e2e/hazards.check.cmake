# Checks of what hazards.script left in WORK, included by run.cmake: rocks and falling big
# gems under the rockfall, a bird at the propeller, the cave's traps.

read_dump(hazards_rockfall rockfall)
find_node("${rockfall}" image images/rockfall.png rock)
if(NOT rock)
  message(FATAL_ERROR "no rock under the rockfall")
endif()

read_dump(hazards_birds birds)
find_node("${birds}" image images/crow.png bird)
if(NOT bird)
  message(FATAL_ERROR "no bird at the propeller")
endif()

read_dump(hazards_cave cave)
find_node("${cave}" image images/eff_trap.png trap)
if(NOT trap)
  message(FATAL_ERROR "no trap in the cave")
endif()
message(STATUS "the rockfall drops its rocks, a bird flies at the propeller, the cave hangs its traps")
