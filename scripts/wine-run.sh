#!/usr/bin/env bash
# Runs a Windows test executable under Wine in the headless prefix made by scripts/test.sh.
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${VELL_WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
exec wine "$@"
