#!/usr/bin/env bash
# The layers of src/, lowest first:
#
#   platform → core → tables and service interfaces → run → screens → app
#
#   platform  src/platform (SDL2, Box2D and curl live only here)
#   core      src/core
#   tables    src/progression (its dialogs/ apart), src/services
#   run       src/run, src/standins/run
#   screens   src/progression/dialogs, src/menu, src/social, src/events, src/standins/screens
#   app       src/app, src/main.cpp
#
# A file may include its own layer and the layers below it. Screens reach one another only
# through the screen registry and the service interfaces, so no screens folder includes
# another. Game code never includes SDL, Box2D or curl headers.
#
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; by default the repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root/src"

sources=$(find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.inc' \) | sed 's|^\./||' | sort)
folders=$(find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | tr '\n' ' ')

# shellcheck disable=SC2086
report=$(awk -v folders="$folders" '
  BEGIN {
    split("platform core tables run screens app", layer, " ")
    n = split(folders, f, " "); for (i = 1; i <= n; i++) isFolder[f[i]] = 1
  }
  # The rank of a path under src/ (-1 for a folder with no layer): 0 platform ... 5 app.
  function rank(p) {
    if (p ~ /^platform\//) return 0
    if (p ~ /^core\//) return 1
    if (p ~ /^progression\/dialogs\//) return 4
    if (p ~ /^(progression|services)\//) return 2
    if (p ~ /^(run|standins\/run)\//) return 3
    if (p ~ /^(menu|social|events|standins\/screens)\//) return 4
    if (p ~ /^app\//) return 5
    if (p ~ /\//) return -1
    return 5 # files at the top: main.cpp
  }
  # The folder that stands as one screens island.
  function island(p) {
    if (p ~ /^progression\/dialogs\//) return "progression/dialogs"
    if (p ~ /^standins\/screens\//) return "standins/screens"
    sub(/\/.*/, "", p)
    return p
  }
  FNR == 1 {
    r = rank(FILENAME)
    if (r < 0) print FILENAME ": its folder belongs to no layer (add it to scripts/check-layers.sh)"
  }
  r < 0 { next }
  /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/ {
    inc = $0; sub(/^[^"<]*[<"]/, "", inc); sub(/[">].*/, "", inc)
    if (r != 0 && inc ~ /^(SDL|SDL2\/|box2d\/|curl\/)/) {
      print FILENAME ":" FNR ": includes " inc "; game code reaches it through the platform layer"
      next
    }
    top = inc; sub(/\/.*/, "", top)
    if (inc !~ /\// || !(top in isFolder)) next
    t = rank(inc)
    if (t < 0) next
    if (t > r)
      print FILENAME ":" FNR ": includes " inc "; " layer[r + 1] " lies below " layer[t + 1]
    else if (r == 4 && t == 4 && island(FILENAME) != island(inc))
      print FILENAME ":" FNR ": includes " inc "; screens reach each other through the screen registry and the service interfaces"
    next
  }
' $sources)

if [ -n "$report" ]; then
  echo "$report"
  echo "layering: the lines above break the layer rules"
  exit 1
fi
echo "layering: ok"
