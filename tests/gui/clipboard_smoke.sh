#!/usr/bin/env bash
# GUI test of pasting what another program put on the X clipboard after the editor's copy, in
# the native program (Wine's clipboard is Windows', which editor_tests covers): an empty text and
# one too long to be sent in one piece each answer Ctrl+V with a message box of its own (the
# two boxes differ: "text je prázdný", "text je příliš dlouhý"), and neither pastes the cells
# copied before (a stamp would follow the mouse, and no box would open).
# Usage: clipboard_smoke.sh NATIVE_BINARY MAKE_DEMO X_CLIPBOARD_OWNER
set -uo pipefail

native_bin=$(realpath "$1")
make_demo=$(realpath "$2")
owner_bin=$(realpath "$3")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --no-clock clipboard 180

"$make_demo" "$work" >/dev/null || { fail "make_demo"; exit 1; }
(cd "$work" && exec "$native_bin" >"$work/editor.out" 2>&1) &
pids+=($!)
win=$(wait_window "$title") || { fail "no window titled '$title'"; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.5
# "Potvrdit" loads map 1; Ctrl+A and Ctrl+C copy all its cells (onto the clipboard).
xdotool mousemove --window "$win" 160 680 click 1; sleep 1
xdotool key ctrl+a; sleep 0.3
xdotool key ctrl+c; sleep 0.5

for mode in empty pieces; do
  "$owner_bin" "$mode" >"$work/owner-$mode.out" 2>&1 &
  owner=$!
  pids+=("$owner")
  for _ in $(seq 50); do grep -q ready "$work/owner-$mode.out" 2>/dev/null && break; sleep 0.1; done
  grep -q ready "$work/owner-$mode.out" || fail "$mode: the other program does not own the clipboard"
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.3
  xdotool mousemove --window "$win" 300 300; sleep 0.2
  xdotool key ctrl+v
  if box=$(wait_window "Editor"); then
    log "$mode: Ctrl+V answered with a message box"
    sleep 0.5
    import -window "$box" "$work/box-$mode.rgb" 2>/dev/null
    xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.2
    xdotool key Return; sleep 0.5
    has_window "Editor" && fail "$mode: the box stayed open"
  else
    fail "$mode: Ctrl+V opened no message box (the cells copied before were pasted in its place)"
  fi
  kill "$owner" 2>/dev/null; wait "$owner" 2>/dev/null
done

if [ -s "$work/box-empty.rgb" ] && [ -s "$work/box-pieces.rgb" ] && cmp -s "$work/box-empty.rgb" "$work/box-pieces.rgb"; then
  fail "an empty text and one too long got the same message"
fi

gui_test_end
