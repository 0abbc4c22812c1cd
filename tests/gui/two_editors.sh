#!/usr/bin/env bash
# GUI test of two editors on one map, with both real programs (the native binary, the Windows exe
# under Wine) on an Xvfb display: the first paints and keeps a recovery copy; the second, started
# on the same map, says that the map is open in another editor, loads nothing of the copy and
# leaves it as it is when it ends; the first goes on painting, is killed, and the next start
# brings all of its work back.
# Usage: two_editors.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --wine --work vell-two "two editors" 240
cells="$here/map_cells.py"
painted="63,63,63"

# Another program's window, to take the activation from the editors as a terminal would.
xmessage -name other "another program" &
pids+=($!)
other=$(wait_window "other") || other=$(wmctrl -l | awk '/another program|xmessage|other/{print $1; exit}')

# The editors' main windows, whatever their titles say of the map.
main_windows() { wmctrl -l | awk -v t="$title" 'index($0, t) {print $1}'; }

# Waits up to 30 s for a main window that is not one of $@; prints it.
wait_new_window() {
  local id
  for _ in $(seq 150); do
    id=$(main_windows | grep -v -x -F -e none "${@/#/-e}" | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

settle() { sleep 0.6; }

click() {
  xdotool mousemove --window "$1" "$2" "$3"; settle
  xdotool click 1; settle
}

# Answers the message box titled "Editor" with the key $1 (Return: OK or Yes; n or Escape: No).
answer() {
  local box
  box=$(wait_window "Editor") || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.3
  xdotool key "$1"; settle
  for _ in $(seq 30); do has_window "Editor" || return 0; sleep 0.1; done
  return 1
}

copy_folder() {
  if [ "$label" = windows ]; then
    find "$wineprefix/drive_c/users" -maxdepth 5 -path '*AppData/Local/vellmark-area-editor/recovery' 2>/dev/null | head -n 1
  else
    echo "$XDG_STATE_HOME/vellmark-area-editor/recovery"
  fi
}
copies() { find "$(copy_folder)" -name '*.recovery' 2>/dev/null | wc -l; }
wait_copy() { for _ in $(seq 40); do [ "$(copies)" -ge 1 ] && return 0; sleep 0.1; done; return 1; }

# Starts the program on M05.map; its process id goes to the variable named $1.
start_program() {
  local -n into=$1; shift
  (cd "$ws" && exec "$@" M05.map >>"$work/$label.out" 2>&1) &
  into=$!
}

scenario() {
  label=$1; shift
  ws="$work/$label"
  mkdir -p "$ws"
  forget_recovery_copies
  "$make_demo" "$ws" >/dev/null || { fail "$label: make_demo"; return; }
  log "$label: starting the first editor"
  local first second third
  start_program first "$@"
  local win1 win2 win3
  win1=$(wait_new_window) || { fail "$label: no window of the first editor"; return; }
  settle
  # The first editor paints (25, 25) and goes inactive: its copy is written.
  click "$win1" 805 110
  click "$win1" 255 255
  xdotool windowactivate --sync "$other" 2>/dev/null; settle
  wait_copy || fail "$label: the first editor wrote no copy"
  local folder; folder=$(copy_folder)
  cp -r "$folder" "$work/$label-copy"

  log "$label: starting the second editor on the same map"
  start_program second "$@"
  answer Return || fail "$label: the second editor said nothing of the first one's copy"
  win2=$(wait_new_window "$win1") || { fail "$label: no window of the second editor"; return; }
  settle
  [ "$(pixel_at "$win2" 252 252)" = "$painted" ] && fail "$label: the second editor took the first one's copy"
  diff -r "$folder" "$work/$label-copy" >/dev/null || fail "$label: the second editor changed the first one's copy"
  # The second editor ends (nothing unsaved, no question): the first one's copy stays.
  wmctrl -i -c "$win2"
  for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$second" 2>/dev/null && { fail "$label: the second editor did not end"; kill -9 "$second"; }
  wait "$second" 2>/dev/null
  sleep 0.5
  diff -r "$folder" "$work/$label-copy" >/dev/null || fail "$label: the second editor's end removed the first one's copy"

  # The first editor paints (25, 26) and goes inactive; then it is killed.
  xdotool windowactivate --sync "$win1" 2>/dev/null; settle
  click "$win1" 265 255
  xdotool windowactivate --sync "$other" 2>/dev/null; settle
  [ "$(copies)" = 1 ] || fail "$label: not one copy after the first editor's second stroke"
  kill -9 "$first" 2>/dev/null
  [ "$label" = windows ] && kill_wine_program 'vellmark-area-editor[.]exe M05[.]map'
  wait "$first" 2>/dev/null
  sleep 1
  [ "$(copies)" = 1 ] || fail "$label: the first editor's copy did not outlive the kill"

  log "$label: starting again after the kill"
  start_program third "$@"
  answer Return || fail "$label: the next start did not offer the first editor's work"
  win3=$(wait_new_window) || { fail "$label: no window after the question"; return; }
  wait_pixel "$win3" 252 252 "$painted" || fail "$label: Yes did not bring the first stroke back"
  wait_pixel "$win3" 262 252 "$painted" || fail "$label: Yes did not bring the second stroke back"
  [ "$(python3 "$cells" get "$ws/M05.map" 25 25)" = 0 ] || fail "$label: the map file was written"
  kill -9 "$third" 2>/dev/null
  [ "$label" = windows ] && kill_wine_program 'vellmark-area-editor[.]exe M05[.]map'
  wait "$third" 2>/dev/null
  log "$label: done"
}

export XDG_STATE_HOME="$work/state"
scenario_both
gui_test_end '*.out'
