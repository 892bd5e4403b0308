#!/usr/bin/env bash
# The layers of src/, lowest first:
#
#   platform → core → tables and service interfaces → run → screens → app
#
#   platform  src/platform (SDL2, Box2D and curl live only here)
#   core      src/core
#   tables    src/progression (its dialogs/ apart), src/services, src/standins/services
#   run       src/run, src/standins/run
#   screens   src/progression/dialogs, src/menu, src/social, src/events, src/standins/screens
#   app       src/app, src/main.cpp
#
# A file may include its own layer and the layers below it. Screens reach one another only
# through the screen registry and the service interfaces, so no screens folder includes
# another. Game code never includes SDL, Box2D or curl headers. No function-local static
# holds state, but for the platform caches allowed below by their function's name.
#
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; by default the repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root/src"

# Caches and library set-up of the platform layer that may live for the process.
allowed_statics=(
  "platform/Display.cpp:manifestSizes" # image sizes from the asset manifest
  "platform/Display.cpp:sizeProbe"     # image sizes read from the files' headers
  "platform/Font.cpp:installed"        # the font faces
  "platform/Http.cpp:initCurlOnce"     # libcurl's process-wide set-up
)

sources=$(find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.inc' \) | sed 's|^\./||' | sort)
folders=$(find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | tr '\n' ' ')

# shellcheck disable=SC2086
report=$(awk -v folders="$folders" -v allowed="${allowed_statics[*]}" '
  BEGIN {
    split("platform core tables run screens app", layer, " ")
    n = split(folders, f, " "); for (i = 1; i <= n; i++) isFolder[f[i]] = 1
    n = split(allowed, a, " "); for (i = 1; i <= n; i++) isAllowed[a[i]] = 1
  }
  # The rank of a path under src/ (-1 for a folder with no layer): 0 platform ... 5 app.
  function rank(p) {
    if (p ~ /^platform\//) return 0
    if (p ~ /^core\//) return 1
    if (p ~ /^progression\/dialogs\//) return 4
    if (p ~ /^(progression|services|standins\/services)\//) return 2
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
    r = rank(FILENAME); fn = ""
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
  # Function-local statics (and static data members): an indented `static` that declares no
  # function, constant or cast, reported with the function it sits in.
  /^}/ { fn = "" }
  /^[A-Za-z_].*\(/ && !/;[[:space:]]*$/ {
    head = $0; sub(/\(.*/, "", head); n = split(head, w, /[^A-Za-z0-9_]+/)
    fn = w[n]; if (fn == "" && n > 1) fn = w[n - 1]
  }
  /^[[:space:]]+static[[:space:]]/ {
    if ($0 ~ /static_(assert|cast)|static[[:space:]]+(constexpr|const|inline)[[:space:]]/) next
    if ($0 ~ /static[^=(;]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\(/) next
    if ((FILENAME ":" fn) in isAllowed) next
    line = $0; sub(/^[[:space:]]+/, "", line)
    where = fn == "" ? "outside a function" : "in " fn
    print FILENAME ":" FNR ": " line " (" where "): state in a static; keep it in core::GameContext or in its owner"
  }
' $sources)

if [ -n "$report" ]; then
  echo "$report"
  echo "layering: the lines above break the layer rules"
  exit 1
fi
echo "layering: ok"
