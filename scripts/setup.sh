#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when they are all present.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libpugixml-dev libraqm-dev libharfbuzz-dev libfribidi-dev libfreetype-dev libglm-dev libspdlog-dev
  libstb-dev libcpp-httplib-dev xvfb xauth mesa-utils libgl1-mesa-dri libegl-mesa0
  fonts-dejavu-core fonts-noto-core fonts-farsiweb libgtest-dev libgmock-dev libbenchmark-dev clang-format
  clang libclang-rt-14-dev llvm lld)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
