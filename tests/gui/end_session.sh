#!/usr/bin/env bash
# The end of a desktop session for the native program: SIGTERM, SIGHUP and SIGINT (a log-out,
# `kill`, a closed terminal, Ctrl+C) reach the editor in its SDL window on an Xvfb display, awake
# (active), asleep (another window has the focus: the editor waits for messages without end) and
# with its question on closing open; each time it must end by itself, with exit code 0, through
# the program's own end of the session, keeping a recovery copy of the unsaved work (with the box
# open, within 0.8 s). Then the X server is killed under it: it ends with exit code 1, keeping the
# copy all the same.
# Usage: end_session.sh NATIVE_BINARY
set -uo pipefail

native_bin=$(realpath "$1")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
editor=""
gui_test_extra_cleanup() { [ -n "$editor" ] && kill -KILL "$editor" 2>/dev/null; }
# No time limit: each case ends by itself within 10 s or is killed.
gui_test_begin --no-clock --work vell-session end-session 0
# A window of another program, to take the focus from the editor.
xmessage -title vell-session-other "another program" >/dev/null 2>&1 &
display_pids+=($!)

# An area file of 64 x 64 open cells, as map 5.
python3 - "$work/M05.map" <<'PY'
import sys
data = bytearray(b"\x04VER7" + bytes(8) + bytes([64, 0, 0, 0, 64, 0, 0, 0]))
for row in range(64):
    for column in range(64):
        data += bytes([row, column]) + bytes(15)
open(sys.argv[1], "wb").write(data + bytes(5))
PY
export XDG_STATE_HOME="$work/state"
copies() { find "$XDG_STATE_HOME" -name '*.recovery' 2>/dev/null | wc -l; }

# Starts the editor on M05.map and paints one cell "nobody passes", unsaved: the end of the
# session must keep it. Then, as $1 says: awake (the editor active), asleep (another window
# active: the editor waits for messages without end), box (its question on closing is open).
# Sets $editor; fails and returns 1 when something does not come.
start_painted() {
  rm -rf "$XDG_STATE_HOME"
  # A background job of a script ignores Ctrl+C; a user's editor in a terminal does not.
  (cd "$work" && exec env --default-signal=INT "$native_bin" M05.map) &
  editor=$!
  local window
  window=$(wait_window "M05.map - $title") || { fail "$label: no window"; return 1; }
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" 805 110 click 1 mousemove --window "$window" 255 255 click 1
  wait_window "*M05.map - $title" >/dev/null || fail "$label: the click did not paint"
  case "$1" in
    asleep)
      other=$(wait_window vell-session-other) && xdotool windowactivate --sync "$other" 2>/dev/null
      sleep 1 ;;
    box)
      local middle x y before box
      middle=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print int(w / 2), int(h / 2)}')
      read -r x y <<<"$middle"
      before=$(pixel_at "$window" "$x" "$y")
      wmctrl -c "*M05.map - $title"
      box=$(wait_window "Editor") || { fail "$label: closing with unsaved work asked nothing"; return 1; }
      # The box stands over the middle of the editor; moved away, it leaves the map drawn anew
      # there, not a copy of itself: the editor is painted while its box is open.
      sleep 0.3
      xdotool windowmove "$box" 0 0; sleep 0.5
      [ "$(pixel_at "$window" "$x" "$y")" = "$before" ] || fail "$label: the moved box left its picture on the editor"
      # The box deactivates the editor, as on Windows, and so the copy is written at once.
      for _ in 1 2 3 4 5; do [ "$(copies)" = 1 ] && break; sleep 0.05; done
      [ "$(copies)" = 1 ] || fail "$label: the box's deactivation wrote no recovery copy" ;;
    *)
      xdotool windowactivate --sync "$window" 2>/dev/null ;;
  esac
}

# Waits up to 10 s for the editor to end; sets $code to its exit code (empty when it still runs)
# and $took to the milliseconds since $1 (a time in nanoseconds).
wait_end() {
  code=""
  for _ in $(seq 200); do
    if ! kill -0 "$editor" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$editor/stat" 2>/dev/null)" = Z ]; then
      took=$(( ($(date +%s%N) - $1) / 1000000 ))
      wait "$editor"
      code=$?
      return
    fi
    sleep 0.05
  done
}

# Ends the case: the exit code ($1 wanted), within $2 milliseconds, and the copy of the cell.
check_end() {
  wait_end "$3"
  if [ -z "$code" ]; then
    fail "$label: the editor still runs 10 s later"
    kill -KILL "$editor"; wait "$editor" 2>/dev/null
  elif [ "$code" != "$1" ]; then
    fail "$label: exit code $code"
  elif [ "$took" -gt "$2" ]; then
    fail "$label: it took $took ms to end"
  else
    log "$label: ended with exit code $code after $took ms"
  fi
  [ "$(copies)" = 1 ] || fail "$label: no recovery copy of the unsaved cell after the end"
  editor=""
}

for signal in TERM HUP INT; do
  for state in awake asleep box; do
    label="SIG$signal, $state"
    if start_painted "$state"; then
      start=$(date +%s%N)
      kill -s "$signal" "$editor"
      # A box open must not hold the end up: well under a second.
      if [ "$state" = box ]; then check_end 0 800 "$start"; else check_end 0 10000 "$start"; fi
    else
      kill -KILL "$editor" 2>/dev/null; wait "$editor" 2>/dev/null; editor=""
    fi
  done
done

# The display ends first (a crashed X server, or a log-out that ends it before the signal): the
# editor ends at once, keeping its work.
for state in awake box; do
  label="X server killed, $state"
  if start_painted "$state"; then
    start=$(date +%s%N)
    kill -KILL "${display_pids[0]}"; wait "${display_pids[0]}" 2>/dev/null
    check_end 1 2000 "$start"
  else
    kill -KILL "$editor" 2>/dev/null; wait "$editor" 2>/dev/null; editor=""
  fi
  stop_display
  start_display || { fail "no display again"; break; }
done

[ "$failures" = 0 ] && log "all passed"
exit $((failures > 0))
