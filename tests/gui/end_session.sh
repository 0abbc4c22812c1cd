#!/usr/bin/env bash
# The end of a desktop session for the native program: SIGTERM and SIGHUP (a log-out, `kill`, a
# closed terminal) reach the editor in its SDL window on an Xvfb display, awake (active) and
# asleep (another window has the focus: the editor waits for messages without end); each time it must end by itself, with
# exit code 0, through the program's own end of the session.
# Usage: end_session.sh NATIVE_BINARY
set -uo pipefail

native_bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
title="Vellmark - Area Editor"
work=$(mktemp -d /tmp/vell-session.XXXXXX)
# shellcheck source=display.sh
source "$here/display.sh"
failures=0
editor=""

cleanup() {
  [ -n "$editor" ] && kill -KILL "$editor" 2>/dev/null
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "[end-session] FAIL: $*"; failures=$((failures + 1)); }

start_display || { echo "[end-session] FAIL: no display"; exit 1; }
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

for signal in TERM HUP; do
  for state in awake asleep; do
    rm -rf "$XDG_STATE_HOME"
    (cd "$work" && exec "$native_bin" M05.map) &
    editor=$!
    window=$(wait_window "M05.map - $title") || { fail "$signal $state: no window"; kill -KILL "$editor"; wait "$editor"; continue; }
    # One cell painted "nobody passes", unsaved: the end of the session must keep it.
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 805 110 click 1 mousemove --window "$window" 255 255 click 1
    wait_window "*M05.map - $title" >/dev/null || fail "$signal $state: the click did not paint"
    if [ "$state" = asleep ]; then
      other=$(wait_window vell-session-other) && xdotool windowactivate --sync "$other" 2>/dev/null
    else
      xdotool windowactivate --sync "$window" 2>/dev/null
    fi
    [ "$state" = asleep ] && sleep 1
    kill -s "$signal" "$editor"
    code=""
    for _ in $(seq 100); do
      if ! kill -0 "$editor" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$editor/stat" 2>/dev/null)" = Z ]; then
        wait "$editor"; code=$?
        break
      fi
      sleep 0.1
    done
    if [ -z "$code" ]; then
      fail "SIG$signal, $state: the editor still runs 10 s later"
      kill -KILL "$editor"; wait "$editor" 2>/dev/null
    elif [ "$code" != 0 ]; then
      fail "SIG$signal, $state: exit code $code"
    else
      echo "[end-session] SIG$signal, $state: ended with exit code 0"
    fi
    [ "$(copies)" = 1 ] || fail "SIG$signal, $state: no recovery copy of the unsaved cell after the end"
    editor=""
  done
done

[ "$failures" = 0 ] && echo "[end-session] all passed"
exit $((failures > 0))
