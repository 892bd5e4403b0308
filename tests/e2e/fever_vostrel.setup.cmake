# Its taps were found on a road with no other rider.
set(ARGS --no-computer-riders)
