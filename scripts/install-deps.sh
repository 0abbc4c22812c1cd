#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those not yet installed, then checks that every
# command the task calls is there. A command that is still missing is named with its package and
# the script exits 1 at once, before anything is built.
# Usage: install-deps.sh run|package|test|bench
set -euo pipefail
build=(cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
       libjpeg-dev libgtest-dev libcli11-dev libstb-dev nlohmann-json3-dev libdeflate-dev)
# The packages: both builds (the windows build configures GoogleTest from its source), and the
# Debian package's library dependencies.
packaging=(googletest g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev nsis)
tests=(libgtest-dev googletest libbenchmark-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
       wine wine64 xvfb openbox xdotool wmctrl imagemagick x11-utils x11-xkb-utils procps python3 python3-pil clang
       libclang-rt-14-dev dpkg-dev lintian zip unzip desktop-file-utils nsis appstream shared-mime-info libglib2.0-bin git)
# The benchmarks (scripts/bench.sh): the test task's packages, and a desktop map editor from Debian
# (Qt) whose empty window the start-up is timed beside.
benchmarks=(tiled)

# command:package for each command the task's scripts and tests call.
run_commands=(cmake:cmake ninja:ninja-build g++:g++ pkg-config:pkg-config)
package_commands=("${run_commands[@]}" cpack:cmake x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix
       x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64 dpkg-shlibdeps:dpkg-dev gzip:gzip makensis:nsis)
test_commands=("${package_commands[@]}" ctest:cmake git:git wine:wine wineboot:wine wineserver:wine
       Xvfb:xvfb openbox:openbox xdotool:xdotool wmctrl:wmctrl import:imagemagick convert:imagemagick
       xdpyinfo:x11-utils xwininfo:x11-utils xmessage:x11-utils setxkbmap:x11-xkb-utils pgrep:procps python3:python3 clang++:clang
       dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian zip:zip unzip:unzip winepath:wine
       desktop-file-validate:desktop-file-utils x86_64-w64-mingw32-objdump:binutils-mingw-w64-x86-64
       identify:imagemagick appstreamcli:appstream update-mime-database:shared-mime-info
       update-desktop-database:desktop-file-utils gio:libglib2.0-bin dpkg-parsechangelog:dpkg-dev unshare:util-linux)
bench_commands=("${test_commands[@]}" tiled:tiled xprop:x11-utils)

case "${1:-test}" in
  run) wanted=("${build[@]}"); commands=("${run_commands[@]}") ;;
  package) wanted=("${build[@]}" "${packaging[@]}"); commands=("${package_commands[@]}") ;;
  bench) wanted=("${build[@]}" "${tests[@]}" "${benchmarks[@]}"); commands=("${bench_commands[@]}") ;;
  *) wanted=("${build[@]}" "${tests[@]}"); commands=("${test_commands[@]}") ;;
esac
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

absent=0
for entry in "${commands[@]}"; do
  cmd=${entry%%:*}
  if ! command -v "$cmd" >/dev/null 2>&1; then
    echo "install-deps: the command '$cmd' is missing after the install; it comes from the Debian package '${entry#*:}'." >&2
    absent=1
  fi
done
[ "$absent" -eq 0 ] || exit 1
