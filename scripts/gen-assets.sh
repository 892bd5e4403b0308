#!/usr/bin/env bash
# Remakes every image and sound listed in assets/manifest with tools/assetgen, and writes a
# labelled contact sheet of all images and an in-game mock-up to build/assetgen/.
# The generated files are committed, so a fresh clone plays without running this.
# Extra arguments go to the generator, e.g. --only 'images/rival/' or --no-sounds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/assetgen -DCMAKE_BUILD_TYPE=Release -DVELKARO_TESTS=OFF -DVELKARO_BENCH=OFF >/dev/null
cmake --build build/assetgen --target velkaro-assetgen -j"$(nproc)"
build/assetgen/tools/velkaro-assetgen --manifest assets/manifest --out assets \
  --contact-sheet build/assetgen/contact_sheet.png --preview build/assetgen/preview.png "$@"
echo "contact sheet: build/assetgen/contact_sheet.png; mock-up: build/assetgen/preview.png"
