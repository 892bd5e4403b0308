#!/usr/bin/env bash
# The layer check itself, on small trees: a tree that keeps the rules passes, and each planted
# break fails with its own message.
set -euo pipefail
check="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps every rule: each layer includes the one below it.
base() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{platform,core,progression/dialogs,services,run,menu,social,events,standins/run,standins/screens,app}
  cd "$work/src"
  printf '#include <SDL.h>\n' >platform/Render.cpp
  printf 'int& installed() {\n    static int cache;\n    return cache;\n}\n' >platform/Font.cpp
  printf '#include "platform/Render.hpp"\n' >core/Toast.cpp
  printf '#include "core/Toast.hpp"\nstatic constexpr int kRows = 3;\n' >progression/LevelList.cpp
  printf '#include "core/Toast.hpp"\n' >services/Ads.hpp
  printf '#include "services/Ads.hpp"\n#include "progression/LevelList.hpp"\n#include <vector>\n' >run/Game.cpp
  printf '#include "run/Game.hpp"\n' >standins/run/CourseStandIns.cpp
  printf '#include "run/Game.hpp"\n#include "progression/dialogs/Other.hpp"\n' >progression/dialogs/ResultDialog.cpp
  printf '#include "services/Ads.hpp"\n#include "menu/Other.hpp"\n' >menu/MainMenu.cpp
  printf '#include "core/Toast.hpp"\n' >social/Client.cpp
  printf '#include "run/Game.hpp"\n' >standins/screens/StandInScreens.cpp
  printf '#include "menu/MainMenu.hpp"\n#include "social/Client.hpp"\n#include "standins/screens/StandInScreens.hpp"\n' >app/Entry.cpp
  printf '#include "app/Entry.hpp"\nint main() { return 0; }\n' >main.cpp
  printf 'struct A {\n    static A& instance();\n    static int count(int a = 0);\n};\nvoid f() {\n    static_assert(true);\n    static const int k = 1;\n}\n' >run/Shapes.hpp
}

failures=0
expect() { # expect pass|fail [message]
  local out rc=0
  out=$(bash "$check" "$work" 2>&1) || rc=$?
  if [ "$1" = pass ] && [ "$rc" -ne 0 ]; then
    echo "FAIL ($case): the check refused a tree that keeps the rules:"
    echo "$out"
    failures=$((failures + 1))
  elif [ "$1" = fail ] && { [ "$rc" -eq 0 ] || ! grep -qF -- "$2" <<<"$out"; }; then
    echo "FAIL ($case): wanted a refusal with \"$2\", got (exit $rc):"
    echo "$out"
    failures=$((failures + 1))
  fi
}

case="a tree that keeps the rules"
base
expect pass

# case | file | line added to it | the message
planted=(
  "core climbs into run|core/Toast.cpp|#include \"run/Game.hpp\"|core/Toast.cpp:2: includes run/Game.hpp; core lies below run"
  "a table climbs into the run|progression/LevelList.cpp|#include \"run/Game.hpp\"|tables lies below run"
  "a table climbs into its dialogs|progression/LevelList.cpp|#include \"progression/dialogs/ResultDialog.hpp\"|tables lies below screens"
  "a service interface climbs into the menu|services/Ads.hpp|#include \"menu/MainMenu.hpp\"|tables lies below screens"
  "the run climbs into a screen|run/Game.cpp|  #  include \"social/Client.hpp\"|run/Game.cpp:4: includes social/Client.hpp; run lies below screens"
  "a run stand-in climbs into the screen stand-ins|standins/run/CourseStandIns.cpp|#include \"standins/screens/StandInScreens.hpp\"|run lies below screens"
  "a screen climbs into the app|menu/MainMenu.cpp|#include \"app/Entry.hpp\"|screens lies below app"
  "the platform climbs into core|platform/Render.cpp|#include \"core/Toast.hpp\"|platform lies below core"
  "one screens folder includes another|menu/MainMenu.cpp|#include \"social/Client.hpp\"|screens reach each other"
  "a dialog includes the menu|progression/dialogs/ResultDialog.cpp|#include \"menu/MainMenu.hpp\"|screens reach each other"
  "a screen stand-in includes a real screen|standins/screens/StandInScreens.cpp|#include \"events/Vostrel.hpp\"|screens reach each other"
  "game code includes SDL|run/Game.cpp|#include <SDL2/SDL_mixer.h>|game code reaches it through the platform layer"
  "game code includes Box2D|core/Toast.cpp|#include <box2d/box2d.h>|game code reaches it through the platform layer"
  "game code includes curl|menu/MainMenu.cpp|#include <curl/curl.h>|game code reaches it through the platform layer"
  "a folder with no layer|misc/Thing.cpp|int x;|misc/Thing.cpp: its folder belongs to no layer"
  "a function-local static|run/Game.cpp|int& count() {\n    static int n = 0;\n    return n;\n}|run/Game.cpp:5: static int n = 0; (in count): state in a static"
  "a static holding a module|core/Toast.cpp|State& state() {\n  static std::unique_ptr<State> s;\n  return *s;\n}|(in state): state in a static"
  "a static data member|run/Shapes.hpp|struct B {\n    static int live;\n};|static int live; (outside a function)"
  "a platform static not allowed by name|platform/Font.cpp|int& other() {\n    static int cache;\n    return cache;\n}|platform/Font.cpp:6: static int cache; (in other)"
)
for row in "${planted[@]}"; do
  IFS='|' read -r case file text message <<<"$row"
  base
  mkdir -p "$(dirname "$file")"
  printf "$text\n" >>"$file"
  expect fail "$message"
done

if [ "$failures" -ne 0 ]; then
  echo "check-layers self-test: $failures case(s) failed"
  exit 1
fi
echo "check-layers self-test: ${#planted[@]} planted breaks refused, the clean tree passed"
