#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those not yet installed.
# Usage: install-deps.sh run|test
set -euo pipefail
build=(cmake ninja-build g++ pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libjpeg-dev libgtest-dev)
tests=(libgtest-dev googletest libbenchmark-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64
       xvfb openbox xdotool wmctrl imagemagick x11-utils python3 clang libclang-rt-14-dev)
case "${1:-test}" in
  run) wanted=("${build[@]}") ;;
  *) wanted=("${build[@]}" "${tests[@]}") ;;
esac
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
