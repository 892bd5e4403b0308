# Exactly the two characters, no line end.
file(WRITE ${WORK}/docs/fps.txt "30")
