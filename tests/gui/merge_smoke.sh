#!/usr/bin/env bash
# GUI test of the merge tool and the changes view with both real programs (the native binary, the
# Windows exe under Wine) on an Xvfb display: started as git's merge tool with one conflict, the
# conflict is framed and counted in the title, E held shows REMOTE's cell, T takes it, Ctrl+S
# writes MERGED and closing ends with exit code 0 and the expected cells; then, on a map opened as
# usual, D after a stroke frames the stroke's cell.
# Usage: merge_smoke.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --wine merge 300
cells="$here/map_cells.py"

# Starts the program in the work folder with the arguments after the program's words; sets pid.
start_program() {
  (cd "$ws" && exec "${program[@]}" "$@" >>"$work/$label.out" 2>&1) &
  pid=$!
  sleep 1
  program_pid=$(run_program_pid "vellmark-area-editor" || echo "$pid")
}

# Closes the window through the window manager; sets code to the program's exit code.
close_program() {
  wmctrl -i -c "$1"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then code="still running"; kill -9 "$pid"; return; fi
  wait "$pid"
  code=$?
}

scenario() {
  label=$1; shift
  program=("$@")
  ws="$work/$label"
  mkdir -p "$ws"
  rm -rf "$XDG_STATE_HOME/vellmark-area-editor" "$wineprefix"/drive_c/users/*/AppData/Local/vellmark-area-editor
  "$make_demo" "$ws" >/dev/null || { fail "$label: make_demo"; return; }
  [ "$(python3 "$cells" get "$ws/M05.map" 30 30)" = 0 ] || fail "$label: the demo's cell (30, 30) is not open land"
  [ "$(python3 "$cells" get "$ws/M05.map" 36 30)" = 0 ] || fail "$label: the demo's cell (36, 30) is not open land"

  # BASE the demo's map; LOCAL sets (30, 30) to 1; REMOTE sets it to 2 and (36, 30) to 3; MERGED
  # is LOCAL, as git leaves it after its merge driver's conflict.
  cp "$ws/M05.map" "$ws/M05_BASE.map"
  python3 "$cells" set "$ws/M05.map" 30 30 1 "$ws/M05_LOCAL.map"
  python3 "$cells" set "$ws/M05.map" 30 30 2 "$ws/M05_REMOTE.map"
  python3 "$cells" set "$ws/M05_REMOTE.map" 36 30 3 "$ws/M05_REMOTE.map"
  cp "$ws/M05_LOCAL.map" "$ws/M05.map"

  log "$label: merge tool"
  start_program --merge M05_BASE.map M05_LOCAL.map M05_REMOTE.map M05.map
  win=$(wait_window "*M05.map - konflikty: 1 - $title") || { fail "$label: no window counting one conflict"; wmctrl -l; return; }
  program_pid=$(run_program_pid "vellmark-area-editor" || echo "$pid")
  xdotool windowactivate --sync "$win" 2>/dev/null; wait_idle
  wait_pixel "$win" 301 305 "255,140,0" || fail "$label: the conflict cell is not framed"
  [ "$(pixel_at "$win" 305 305)" = "127,127,127" ] || fail "$label: the conflict does not hold LOCAL's class"
  [ "$(pixel_at "$win" 305 365)" = "63,63,63" ] || fail "$label: REMOTE's clean change is not in the merge"
  xdotool mousemove --window "$win" 800 650; wait_idle
  xdotool keydown e; sleep 0.5; wait_idle
  wait_pixel "$win" 305 305 "95,95,95" || fail "$label: E held does not show REMOTE's cell"
  xdotool keyup e; sleep 0.5; wait_idle
  wait_pixel "$win" 305 305 "127,127,127" || fail "$label: letting R go does not show the merge again"
  xdotool key t; wait_idle
  wait_pixel "$win" 305 305 "95,95,95" || fail "$label: T did not take REMOTE's value"
  wait_window "*M05.map - $title" >/dev/null || fail "$label: the title still counts conflicts after T"
  xdotool key ctrl+s; wait_idle
  wait_window "M05.map - $title" >/dev/null || fail "$label: Ctrl+S did not save"
  close_program "$win"
  [ "$code" = 0 ] || fail "$label: the merge tool ended with $code, not 0"
  [ "$(python3 "$cells" get "$ws/M05.map" 30 30)" = 2 ] || fail "$label: MERGED does not hold REMOTE's value"
  [ "$(python3 "$cells" get "$ws/M05.map" 36 30)" = 3 ] || fail "$label: MERGED lost REMOTE's clean change"

  log "$label: changes view"
  start_program M05.map
  win=$(wait_window "M05.map - $title") || { fail "$label: no window on M05.map"; return; }
  program_pid=$(run_program_pid "vellmark-area-editor" || echo "$pid")
  xdotool windowactivate --sync "$win" 2>/dev/null; wait_idle
  click "$win" 805 110
  click "$win" 255 255
  xdotool mousemove --window "$win" 800 650; wait_idle
  [ "$(pixel_at "$win" 251 255)" = "255,0,255" ] && fail "$label: a frame before D"
  xdotool key d; wait_idle
  wait_pixel "$win" 251 255 "255,0,255" || fail "$label: D does not frame the stroke's cell"
  [ "$(pixel_at "$win" 245 255)" = "255,0,255" ] && fail "$label: D frames a cell the stroke did not change"
  wmctrl -i -c "$win"
  answer_no || fail "$label: no question about the unsaved stroke"
  wait_program_end
  log "$label: done"
}

export XDG_STATE_HOME="$work/state"
scenario_both
gui_test_end '*.out'
