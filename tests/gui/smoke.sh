#!/usr/bin/env bash
# GUI smoke test: drives both real programs (the native binary in its SDL window and the Windows
# exe under Wine) on an Xvfb display with openbox, as a user would with mouse and keys, then checks
# the files they saved and screenshots of their windows.
# Usage: smoke.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
title="Vellmark - Area Editor"
work=$(mktemp -d /tmp/vell-smoke.XXXXXX)
display=":$((90 + RANDOM % 100))"
wineprefix="$top/build/wineprefix-x11"
pids=()
failures=0
started=$(date +%s)

log() { echo "[smoke $(($(date +%s) - started))s] $*"; }
fail() { echo "[smoke] FAIL: $*"; failures=$((failures + 1)); }

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  WINEPREFIX=$wineprefix wineserver -k 2>/dev/null
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# The whole run stops by itself even when a program hangs.
( sleep 420; echo "[smoke] FAIL: time limit reached"; kill -TERM $$ ) &
pids+=($!)

export DISPLAY=$display
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
xdpyinfo >/dev/null 2>&1 || { echo "[smoke] FAIL: Xvfb did not start"; exit 1; }
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

bash "$top/scripts/wine-prefix.sh" "$wineprefix" x11 || { echo "[smoke] FAIL: no Wine prefix"; exit 1; }

# Waits for a window whose name matches $1 exactly; prints its id.
wait_window() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Clicks at client coordinates of window $1.
click() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.15 click 1 sleep 0.25; }

# Runs one program through the whole scenario. $1: label, $2...: command line.
scenario() {
  local label=$1; shift
  local ws="$work/$label"
  mkdir -p "$ws"
  "$make_demo" "$ws" >/dev/null || { fail "$label: make_demo"; return; }
  cp "$ws/M03.map" "$work/$label-M03.orig"
  cp "$ws/M04.map" "$work/$label-M04.orig"
  rm -f "$ws/M05.map"

  log "$label: starting"
  (cd "$ws" && exec "$@" >"$work/$label.out" 2>&1) &
  local pid=$!
  local win
  win=$(wait_window "$title") || { fail "$label: no window titled '$title'"; kill "$pid"; return; }
  sleep 1
  local geometry
  geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  [ "$geometry" = "950x705" ] || fail "$label: client area is $geometry, not 950x705"
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.3

  # Map 3 (96 x 80 cells): two clicks on ">" from the start value 1, then "Potvrdit".
  click "$win" 85 680; click "$win" 85 680
  click "$win" 160 680
  # "Nemůže nikdo", then a drag across row 20, columns 50 to 62.
  click "$win" 805 110
  xdotool mousemove --window "$win" 505 205 sleep 0.15 mousedown 1
  for x in $(seq 510 5 625); do xdotool mousemove --window "$win" "$x" 205 sleep 0.03; done
  xdotool mouseup 1; sleep 0.2
  # "Žádná budova ani věž", then one click on row 30, column 60.
  click "$win" 805 140
  click "$win" 605 305
  # Hold the right arrow until the view has scrolled to its end.
  xdotool mousemove --window "$win" 870 680 sleep 0.2
  xdotool keydown Right sleep 2.5 keyup Right sleep 0.3
  # "Ulozit vse" (the mouse is over it already, so the button is lit in the screenshot too).
  click "$win" 870 680
  sleep 0.5
  import -window "$win" "$work/$label.png" 2>/dev/null || fail "$label: no screenshot"
  cp "$ws/M03.map" "$work/$label-M03.saved"

  # A missing area file as a user meets it: map 5 has no "M05.map".
  click "$win" 85 680; click "$win" 85 680
  click "$win" 160 680
  local box
  if box=$(wait_window "Editor"); then
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --window "$box" Return
    sleep 0.5
    xdotool search --onlyvisible --name "^Editor\$" >/dev/null 2>&1 && xdotool key --window "$box" Return
  else
    fail "$label: no message box titled 'Editor' for the missing M05.map"
  fi
  # The editor goes on working: "<" to map 4, "Potvrdit", one cross on row 10, column 10, save.
  sleep 0.5
  click "$win" 15 680
  click "$win" 160 680
  click "$win" 805 140
  click "$win" 105 105
  click "$win" 870 680

  wmctrl -c "$title"
  local code=""
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; code=$?; break; }
    sleep 0.2
  done
  if [ -z "$code" ]; then
    fail "$label: the program did not end after its close box"; kill -9 "$pid" 2>/dev/null
  elif [ "$code" != 0 ]; then
    fail "$label: exit code $code"
  fi
  python3 "$here/check_smoke.py" files "$ws" "$work/$label-M03.orig" "$work/$label-M04.orig" \
    || fail "$label: saved files"
  python3 "$here/check_smoke.py" screen "$work/$label.png" "$ws/bmp/M03.bmp" "$top/resources" "$work/$label-M03.saved" \
    || fail "$label: screenshot"
  log "$label: done"
}

scenario native "$native_bin"
WINEPREFIX=$wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" scenario windows wine "$windows_exe"

if [ -f "$work/native.png" ] && [ -f "$work/windows.png" ]; then
  python3 "$here/check_smoke.py" same "$work/native.png" "$work/windows.png" "$work/difference.png" \
    || { fail "the two builds draw different screens"; cp "$work"/*.png "$top/build/" 2>/dev/null; }
fi

log "finished with $failures failure(s)"
[ "$failures" -eq 0 ]
