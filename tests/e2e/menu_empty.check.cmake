# No heart in the menu with no lives; the heal button stands over the frame.
read_dump(menu_empty dump)
find_node("${dump}" image "images/button_heart.png" heart)
find_node("${dump}" name heal heal)
if(heart OR NOT heal)
  message(FATAL_ERROR "menu_empty.json: wanted the heal button and no heart")
endif()
