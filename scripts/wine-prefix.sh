#!/usr/bin/env bash
# Makes a Wine prefix once. Usage: wine-prefix.sh DIR null|x11
# "null" sets the null graphics driver: no windows are shown, GDI still renders to memory.
# On a failure it names the command that failed and shows what that command printed.
set -uo pipefail
prefix=$1
driver=${2:-null}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$prefix/.vell-ready" ] && exit 0

log=$(mktemp /tmp/vell-wineprefix.XXXXXX)
trap 'rm -f "$log"' EXIT
# Runs one command of the set-up; on failure says which and what it printed, and exits 1.
run() {
  if ! "$@" >"$log" 2>&1; then
    local code=$?
    echo "wine-prefix: '$*' failed with exit code $code while making the prefix $prefix; it printed:" >&2
    sed 's/^/  | /' "$log" | tail -n 40 >&2
    exit 1
  fi
}
for cmd in wine wineboot wineserver; do
  command -v "$cmd" >/dev/null || { echo "wine-prefix: the command '$cmd' is missing (Debian package 'wine')" >&2; exit 1; }
done
mkdir -p "$prefix"
if [ "$driver" = null ]; then
  run env -u DISPLAY wineboot -i
  run env -u DISPLAY wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
else
  run wineboot -i
fi
run wineserver -w
touch "$prefix/.vell-ready"
