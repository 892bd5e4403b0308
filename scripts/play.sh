#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (a window when a display is
# there, otherwise the headless driver). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELKARO_TESTS=OFF -DVELKARO_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/velkaro "$@"
