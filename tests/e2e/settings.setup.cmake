# The menu's record: the title's notice to tap away, then the menu.
include(${CMAKE_CURRENT_LIST_DIR}/menu.setup.cmake)
