#!/usr/bin/env bash
# Fails when game code (everything under src/ but the platform layer) includes SDL, Box2D or
# curl headers, or when a lower layer includes a higher one.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root/src"
bad=0
game_dirs=$(ls -d */ | tr -d / | grep -v '^platform$' || true)
for d in $game_dirs; do
  if hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|box2d/|curl/)' "$d" 2>/dev/null); then
    echo "$hits"
    bad=1
  fi
done
for d in $game_dirs; do
  if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$d/" platform 2>/dev/null); then
    echo "$hits"
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "layering: the lines above cross a layer"
  exit 1
fi
echo "layering: ok"
