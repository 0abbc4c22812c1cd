#!/usr/bin/env bash
# Makes a Wine prefix once. Usage: wine-prefix.sh DIR null|x11
# "null" sets the null graphics driver: no windows are shown, GDI still renders to memory.
set -euo pipefail
prefix=$1
driver=${2:-null}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.vell-ready" ]; then
  mkdir -p "$prefix"
  if [ "$driver" = null ]; then
    env -u DISPLAY wineboot -i >/dev/null 2>&1
    env -u DISPLAY wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  else
    wineboot -i >/dev/null 2>&1
  fi
  wineserver -w
  touch "$prefix/.vell-ready"
fi
