#!/usr/bin/env bash
# GUI test of what must never be lost, with both real programs (the native binary, the Windows
# exe under Wine) on an Xvfb display: a map file replaced by another program while the editor is
# not active is shown when it becomes active; a save over another program's version asks; and
# after the program is killed with unsaved work, the next start offers it back (Yes: the cells
# are back, merged with the other program's version the file holds now, and saved with Ctrl+S;
# No: the copy is gone); a second change while the question is
# open is read at the next look; Ctrl+Z after a reload gives cells of the old version, and
# Ctrl+S then asks before writing over the file; a file removed and back in another version is
# written over after the question; another program's change of other cells while the user has
# unsaved cells is merged with them by the question's default answer, and Ctrl+S writes both.
# Usage: outside_smoke.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --wine outside 420
cells="$here/map_cells.py"

# Another program's window, to take the activation from the editor as a terminal would.
xmessage -name other "another program" &
pids+=($!)
other=$(wait_window "other") || other=$(wmctrl -l | awk '/another program|xmessage|other/{print $1; exit}')

# Answers the message box titled "Editor" as a user does with the keyboard: Yes, No or Cancel.
# A Windows box takes its buttons' letters; the native box takes Return for its default button
# (Yes in these questions) and N for "No" and "Ne" alike; both take Escape for Cancel.
answer() {
  if [ "$1" = cancel ]; then
    answer_box Escape
  elif [ "$label" = windows ]; then
    if [ "$1" = yes ]; then answer_box y; else answer_box n; fi
  else
    if [ "$1" = yes ]; then answer_box Return; else answer_box n; fi
  fi
}

# Activates window $1 as a user's click would; bounded, as a window under a modal box may never
# become the active one.
activate_window() { timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null; }

# Answers Yes to a question whose default button is No (a save over another version): the
# Windows box takes its letter; in the native box the left arrow moves the focus from No to Yes,
# whose name has another letter in each language, and Return presses it.
answer_yes_over_no() {
  [ "$label" = windows ] && { answer yes; return; }
  answer_box Left Return
}

# Answers a message box with OK and Cancel with OK (Return, both builds).
dismiss() { answer_box Return; }

# Changes cell ($1, $2) of M05.map as git does, without activating anything (while a question
# of the editor is open).
rename_in() {
  python3 "$cells" change "$ws/M05.map" "$1" "$2" "$ws/M05.map.new" && mv "$ws/M05.map.new" "$ws/M05.map"
}

# The recovery copies the program keeps now.
copies() {
  if [ "$label" = windows ]; then
    find "$wineprefix/drive_c/users" -path '*vellmark-area-editor/recovery/*.recovery' 2>/dev/null | wc -l
  else
    find "$XDG_STATE_HOME/vellmark-area-editor/recovery" -name '*.recovery' 2>/dev/null | wc -l
  fi
}

# Starts the program on the map file M05.map and waits until its window, or a question it asks
# while it starts, is up; sets pid, and win once the window is there.
start_program() {
  (cd "$ws" && exec "$@" M05.map >>"$work/$label.out" 2>&1) &
  pid=$!
  win=""
  for _ in $(seq 150); do
    has_window "Editor" && break
    win=$(main_window)
    [ -n "$win" ] && break
    sleep 0.2
  done
  program_pid=$(run_program_pid "vellmark-area-editor" || echo "$pid")
  sleep 0.5; wait_idle
  [ -n "$win" ] || has_window "Editor"
}

# Ends the program at once, as a crash or a power cut would: SIGKILL to the native program, and
# to the Windows program's process under Wine.
kill_program() {
  kill -9 "$pid" 2>/dev/null
  # The Windows program's own process, found by its command line (never this script's).
  [ "$label" = windows ] && kill_wine_program 'vellmark-area-editor[.]exe M05[.]map'
  wait "$pid" 2>/dev/null
  sleep 1
}

# Waits for the main window after a question at the start.
find_window() {
  for _ in $(seq 100); do win=$(main_window); [ -n "$win" ] && return 0; sleep 0.2; done
  return 1
}

# Replaces M05.map as git does (a new file renamed over it) with cell ($1, $2) changed, while
# the editor is not the active window.
replace_outside() {
  xdotool windowactivate --sync "$other" 2>/dev/null; sleep 0.5; wait_idle
  python3 "$cells" change "$ws/M05.map" "$1" "$2" "$ws/M05.map.new" && mv "$ws/M05.map.new" "$ws/M05.map"
}

scenario() {
  label=$1; shift
  ws="$work/$label"
  mkdir -p "$ws"
  forget_recovery_copies
  "$make_demo" "$ws" >/dev/null || { fail "$label: make_demo"; return; }
  [ "$(python3 "$cells" get "$ws/M05.map" 30 30)" = 0 ] || fail "$label: the demo's cell (30, 30) is not open land"
  log "$label: starting"
  start_program "$@" || { fail "$label: no window"; return; }
  wait_window "M05.map - $title" >/dev/null || fail "$label: map 5 was not loaded from the command line"

  log "$label: step 1"
  # 1. Changed while another program was active: shown as soon as the editor is active again.
  replace_outside 30 30
  xdotool windowactivate --sync "$win" 2>/dev/null; wait_idle
  wait_pixel "$win" 302 302 "63,63,63" || fail "$label: the map changed outside was not read again on activation"
  has_window "Editor" && fail "$label: a question although nothing was unsaved"

  log "$label: step 2"
  # 2. Unsaved work, another change outside: the question; Cancel keeps the cells, and a save
  # asks before writing over the other version; No leaves it as it was.
  click "$win" 805 110
  click "$win" 255 255
  wait_window "*M05.map - $title" >/dev/null || fail "$label: the title does not mark the painting"
  replace_outside 35 35
  cp "$ws/M05.map" "$work/$label-other.map"
  # The question opens on activation and takes it: no waiting for the window to stay active.
  xdotool windowactivate "$win" 2>/dev/null
  answer cancel || { fail "$label: no question about the map changed outside"; wmctrl -l; }
  [ "$(pixel_at "$win" 252 252)" = "63,63,63" ] || fail "$label: Cancel did not keep the painted cell"
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.3
  xdotool key ctrl+s; wait_idle
  answer no || fail "$label: a save over the other version asked nothing"
  cmp -s "$ws/M05.map" "$work/$label-other.map" || fail "$label: the save wrote over the other version after No"

  log "$label: step 3"
  # 3. Killed with the painting unsaved: the copy is there within two seconds, and the next start
  # offers it merged with the version the file holds now; Yes brings the cell back beside the
  # other program's, and Ctrl+S writes both.
  for _ in $(seq 40); do [ "$(copies)" -ge 1 ] && break; sleep 0.1; done
  [ "$(copies)" = 1 ] || fail "$label: no recovery copy within 4 s of the painting"
  kill_program
  [ "$(copies)" = 1 ] || fail "$label: the recovery copy did not outlive the kill"
  start_program "$@" || { fail "$label: no window after the kill"; return; }
  answer yes || fail "$label: the next start did not offer the unsaved work"
  find_window || { fail "$label: no window after the question"; return; }
  wait_pixel "$win" 252 252 "63,63,63" || fail "$label: Yes did not bring the painted cell back"
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.3
  # The merge stands on the version the file holds: the save asks nothing.
  xdotool key ctrl+s; wait_idle
  has_window "Editor" && { fail "$label: the save of the merged copy asked"; answer_yes_over_no; }
  [ "$(python3 "$cells" get "$ws/M05.map" 25 25)" = 3 ] || fail "$label: Ctrl+S did not write the recovered cell"
  [ "$(python3 "$cells" get "$ws/M05.map" 35 35)" = "$(python3 "$cells" get "$work/$label-other.map" 35 35)" ] ||
    fail "$label: the merged copy lost the other program's cell"
  [ "$(copies)" = 0 ] || fail "$label: the copy stayed after the save"

  log "$label: step 4"
  # 4. Killed again with new painting; No at the next start removes the copy.
  click "$win" 805 110
  click "$win" 265 255
  for _ in $(seq 40); do [ "$(copies)" -ge 1 ] && break; sleep 0.1; done
  kill_program
  start_program "$@" || { fail "$label: no window after the second kill"; return; }
  answer no || fail "$label: the second start did not offer the unsaved work"
  find_window || fail "$label: no window after the second question"
  [ "$(copies)" = 0 ] || fail "$label: No did not remove the copy"
  [ "$(python3 "$cells" get "$ws/M05.map" 25 26)" = 0 ] || fail "$label: the given-up cell was written"

  log "$label: step 5"
  # 5. A second change while the question about the first is open: No reads the first, and the
  # second is read at the next look (nothing is unsaved then), never taken for the first.
  grey="63,63,63"
  activate_window "$win"; sleep 0.3
  click "$win" 805 110
  click "$win" 255 265
  wait_window "*M05.map - $title" >/dev/null || fail "$label: the title does not mark the painting"
  replace_outside 40 40
  # A question opens on activation: no waiting for the window itself to become the active one.
  xdotool windowactivate "$win" 2>/dev/null
  if wait_window "Editor" >/dev/null; then
    rename_in 41 41
    answer no || fail "$label: the question about the first change did not close"
  else
    fail "$label: no question about the first change"
  fi
  activate_window "$win"; wait_idle
  wait_pixel "$win" 402 402 "$grey" || fail "$label: No did not read the first change"
  wait_pixel "$win" 412 412 "$grey" || fail "$label: the change made while the question was open was never read"
  has_window "Editor" && { fail "$label: asked about the second change with nothing unsaved"; answer no; }
  xdotool key ctrl+s; wait_idle
  has_window "Editor" && { fail "$label: a save over the version the editor read asked"; answer no; }
  [ "$(python3 "$cells" get "$ws/M05.map" 41 41)" = 3 ] || fail "$label: the save lost the second change"

  log "$label: step 6"
  # 6. A change read again at once (nothing unsaved), then Ctrl+Z: the cells of the old version,
  # and Ctrl+S asks before writing them over the file; No leaves the file.
  replace_outside 42 42
  activate_window "$win"; wait_idle
  wait_pixel "$win" 422 422 "$grey" || fail "$label: the third change was not read again"
  has_window "Editor" && { fail "$label: asked about a change with nothing unsaved"; answer no; }
  cp "$ws/M05.map" "$work/$label-third.map"
  xdotool key ctrl+z; wait_idle
  wait_pixel_not "$win" 422 422 "$grey" || fail "$label: Ctrl+Z did not undo the reload"
  xdotool key ctrl+s; wait_idle
  answer no || fail "$label: Ctrl+S after undoing a reload wrote over the file without asking"
  cmp -s "$ws/M05.map" "$work/$label-third.map" || fail "$label: No to the save changed the file"

  log "$label: step 7"
  # 7. The file removed (a checkout of a branch without it): said once; back in another version,
  # Cancel to the question, then Ctrl+S asks and Yes writes the editor's cells over it.
  activate_window "$other"; sleep 0.5; wait_idle
  rm -f "$ws/M05.map"
  xdotool windowactivate "$win" 2>/dev/null
  dismiss || fail "$label: the removed file was not said"
  activate_window "$other"; sleep 0.5; wait_idle
  python3 "$cells" change "$work/$label-third.map" 43 43 "$ws/M05.map.new" && mv "$ws/M05.map.new" "$ws/M05.map"
  xdotool windowactivate "$win" 2>/dev/null
  answer cancel || fail "$label: no question about the file back in another version"
  activate_window "$win"; sleep 0.3
  xdotool key ctrl+s; wait_idle
  answer_yes_over_no || fail "$label: Ctrl+S over the file back in another version asked nothing"
  has_window "Editor" && { fail "$label: the save over the file back failed"; dismiss; }
  [ "$(python3 "$cells" get "$ws/M05.map" 43 43)" = "$(python3 "$cells" get "$work/$label-third.map" 43 43)" ] ||
    fail "$label: the file back was not written with the editor's cells"
  [ "$(python3 "$cells" get "$ws/M05.map" 42 42)" = 3 ] &&
    fail "$label: the save wrote the undone reload's cell"

  log "$label: step 8"
  # 8. Unsaved painting, and another program changes other cells: the question's default answer
  # merges, the title still marks unsaved work, and Ctrl+S writes both sets of cells.
  activate_window "$win"; sleep 0.3
  click "$win" 805 110
  click "$win" 285 255
  wait_window "*M05.map - $title" >/dev/null || fail "$label: the title does not mark the painting"
  replace_outside 44 44
  xdotool windowactivate "$win" 2>/dev/null
  answer yes || fail "$label: no question about the change of other cells"
  activate_window "$win"; wait_idle
  wait_pixel "$win" 442 442 "$grey" || fail "$label: the merge did not take the other program's cell"
  [ "$(pixel_at "$win" 282 252)" = "$grey" ] || fail "$label: the merge lost the user's cell"
  wait_window "*M05.map - $title" >/dev/null || fail "$label: the merged cells are not marked unsaved"
  xdotool key ctrl+s; wait_idle
  has_window "Editor" && { fail "$label: the save of the merge asked"; answer_yes_over_no; }
  [ "$(python3 "$cells" get "$ws/M05.map" 25 28)" = 3 ] || fail "$label: the saved merge lost the user's cell"
  [ "$(python3 "$cells" get "$ws/M05.map" 44 44)" = 3 ] || fail "$label: the saved merge lost the other program's cell"
  wmctrl -c "$title"
  wait_program_end
  log "$label: done"
}

export XDG_STATE_HOME="$work/state"
scenario_both
gui_test_end '*.out'
