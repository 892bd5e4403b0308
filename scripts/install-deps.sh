#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing need.
# A no-op when everything is already there.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-noto-cjk
  fonts-klee
  libbox2d-dev
  nlohmann-json3-dev libpugixml-dev
  libcurl4-openssl-dev libzip-dev libssl-dev libsqlite3-dev
  libcairo2-dev libfontconfig-dev lame
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev zlib1g-dev
  xvfb xauth
  libwebkit2gtk-4.1-dev xdg-utils
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
