#!/usr/bin/env bash
# GUI test of map sense with both real programs (the native binary, the Windows exe under Wine)
# on an Xvfb display: R shows the pocket that a stroke closing a wall makes, before the button
# is let go; M in its four-part mode paints one click in four places; Ctrl + right click picks a
# blob of the map's picture and Enter fills it with the lit brush.
# Usage: sense_smoke.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO TOOL
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
tool=$(realpath "$4")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --wine sense 240
cells="$here/map_cells.py"

# The map: its ring closed, open inside, a wall of cliffs around rows and columns 20 to 24 with a
# gap at row 24, column 22; its picture grass with a lake in rows 40 to 44, columns 40 to 46.
write_map() {
  python3 - "$1" <<'PY'
import struct, sys
folder = sys.argv[1]
rows = []
for r in range(64):
    row = ""
    for c in range(64):
        ring = r in (0, 63) or c in (0, 63)
        wall = 20 <= r <= 24 and 20 <= c <= 24 and (r in (20, 24) or c in (20, 24)) and (r, c) != (24, 22)
        row += "3" if ring or wall else "0"
    rows.append(row)
open(folder + "/M05.txt", "w").write("size 64 x 64\nstart 16 16\n" + "\n".join(rows) + "\n")
width = height = 640
pixels = bytearray()
for y in reversed(range(height)):
    for x in range(width):
        r, c = y // 10, x // 10
        lake = 40 <= r <= 44 and 40 <= c <= 46
        pixels += bytes((200, 0, 0)) if lake else bytes((0, 150, 0))  # blue, green (B, G, R)
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(folder + "/bmp/M05.bmp", "wb").write(header + info + pixels)
PY
}

scenario() {
  label=$1; shift
  ws="$work/$label"
  mkdir -p "$ws"
  "$make_demo" "$ws" >/dev/null || { fail "$label: make_demo"; return; }
  write_map "$ws" && "$tool" import "$ws/M05.map" --from "$ws/M05.txt" >/dev/null || { fail "$label: the map"; return; }
  log "$label: starting"
  (cd "$ws" && exec "$@" M05.map >>"$work/$label.out" 2>&1) &
  pid=$!
  win=""
  for _ in $(seq 150); do win=$(main_window); [ -n "$win" ] && break; sleep 0.2; done
  [ -n "$win" ] || { fail "$label: no window"; return; }
  program_pid=$(run_program_pid "vellmark-area-editor" || echo "$pid")
  wait_window "M05.map - $title" >/dev/null || fail "$label: map 5 was not loaded"
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.5; wait_idle

  # 1. R, then a stroke of "nobody passes" that closes the gap: the room is a pocket, tinted
  # while the button is still held; R again hides it.
  xdotool key r; wait_idle
  [ "$(pixel_at "$win" 225 225)" = "255,96,0" ] && fail "$label: the open room is tinted as a pocket"
  xdotool key 4; wait_idle
  xdotool mousemove --window "$win" 225 245; wait_idle
  xdotool mousedown 1; wait_idle
  wait_pixel "$win" 225 225 "255,96,0" || fail "$label: R did not show the pocket the stroke closed (before the release)"
  xdotool mouseup 1; wait_idle
  xdotool key r; wait_idle
  [ "$(pixel_at "$win" 225 225)" = "255,96,0" ] && fail "$label: R again did not hide the regions"

  # 2. M three times (both mirrors), one click: four places painted.
  xdotool key m m m; wait_idle
  xdotool mousemove --window "$win" 125 105; wait_idle
  xdotool click 1; wait_idle
  for place in "125 105" "515 105" "125 535" "515 535"; do
    # shellcheck disable=SC2086
    [ "$(pixel_at "$win" $place)" = "63,63,63" ] || fail "$label: M with a click did not paint $place"
  done
  xdotool key m m; wait_idle

  # 3. Ctrl + right click on the lake, then Enter with "ground units may not pass".
  xdotool key 2; wait_idle
  xdotool mousemove --window "$win" 425 425; wait_idle
  xdotool keydown ctrl; xdotool click 3; xdotool keyup ctrl; wait_idle
  xdotool key Return; wait_idle
  wait_pixel "$win" 405 405 "127,127,127" || fail "$label: Enter did not fill the picked lake"
  [ "$(pixel_at "$win" 465 445)" = "127,127,127" ] || fail "$label: the lake's last cell was not filled"
  [ "$(pixel_at "$win" 395 425)" = "127,127,127" ] && fail "$label: a cell beside the lake was filled"

  # The file as saved: the stroke, the four places, the lake.
  xdotool key ctrl+s; wait_idle; sleep 0.5
  [ "$(python3 "$cells" get "$ws/M05.map" 24 22)" = 3 ] || fail "$label: the stroke was not saved"
  [ "$(python3 "$cells" get "$ws/M05.map" 53 51)" = 3 ] || fail "$label: the mirrored place was not saved"
  [ "$(python3 "$cells" get "$ws/M05.map" 42 43)" = 1 ] || fail "$label: the lake was not saved"
  [ "$(python3 "$cells" get "$ws/M05.map" 42 39)" = 0 ] || fail "$label: beside the lake was saved changed"
  "$tool" check "$ws/M05.map" | grep -q 'a pocket of 9 cells at 21,21 to 23,23 that ground units can neither enter nor leave' \
    || fail "$label: check does not name the pocket"
  wmctrl -c "$title"
  wait_program_end
  log "$label: done"
}

export XDG_STATE_HOME="$work/state"
scenario_both
gui_test_end '*.out'
