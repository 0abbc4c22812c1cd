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

for signal in TERM HUP; do
  for state in awake asleep; do
    (cd "$work" && exec "$native_bin") &
    editor=$!
    window=$(wait_window "$title") || { fail "$signal $state: no window"; kill -KILL "$editor"; wait "$editor"; continue; }
    if [ "$state" = asleep ]; then
      other=$(wait_window vell-session-other) && xdotool windowactivate --sync "$other" 2>/dev/null
    else
      xdotool windowactivate --sync "$window" 2>/dev/null
    fi
    sleep 1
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
    editor=""
  done
done

[ "$failures" = 0 ] && echo "[end-session] all passed"
exit $((failures > 0))
