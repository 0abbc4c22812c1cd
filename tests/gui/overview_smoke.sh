#!/usr/bin/env bash
# GUI test of the overview with both real programs (the native binary, the Windows exe under
# Wine) on an Xvfb display, driven as a user does: the editor opened on the demo folder, Tab
# shows the 24 maps, a click on map 7 loads it (the title names it and the view shows it), Tab
# and Escape go back.
# Usage: overview_smoke.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --wine overview 240
# The sheet's colour between the places, and a pixel of it: in the margin of map 1's place.
sheet="45,50,46"
gap_x=131
gap_y=3
# The middle of map 7's place: third in the second row of places 128 pixels a side.
map7_x=320
map7_y=192

scenario() {
  label=$1; shift
  ws="$work/$label"
  "$make_demo" "$ws" >/dev/null || { fail "$label: make_demo"; return; }
  log "$label: starting"
  "$@" "$ws" >>"$work/$label.out" 2>&1 &
  pid=$!
  win=$(wait_window "$title") || { fail "$label: no window"; return; }
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.5

  xdotool key Tab
  wait_pixel "$win" "$gap_x" "$gap_y" "$sheet" || fail "$label: Tab did not show the overview"
  [ -n "${OVERVIEW_SHOTS:-}" ] && import -window "$win" "$OVERVIEW_SHOTS/$label-overview.png"
  xdotool key Escape
  wait_pixel_not "$win" "$gap_x" "$gap_y" "$sheet" || fail "$label: Escape did not go back to the map view"
  xdotool key Tab
  wait_pixel "$win" "$gap_x" "$gap_y" "$sheet" || fail "$label: Tab did not show the overview again"

  xdotool mousemove --window "$win" "$map7_x" "$map7_y"; sleep 0.3
  xdotool click 1
  wait_window "M07.map - $title" >/dev/null || fail "$label: a click on map 7 did not load it"
  wait_pixel_not "$win" "$gap_x" "$gap_y" "$sheet" || fail "$label: the view still shows the overview after the load"
  # The chooser's number follows: ">" and "Potvrdit" then load map 8.
  xdotool mousemove --window "$win" 85 680 click 1; sleep 0.3
  xdotool mousemove --window "$win" 160 680 click 1
  wait_window "M08.map - $title" >/dev/null || fail "$label: the chooser did not follow the map loaded from the overview"
  [ -n "${OVERVIEW_SHOTS:-}" ] && import -window "$win" "$OVERVIEW_SHOTS/$label-map8.png"

  wmctrl -c "$title"
  wait_program_end
  log "$label: done"
}

export XDG_STATE_HOME="$work/state"
scenario_both
gui_test_end '*.out'
