#!/usr/bin/env bash
# GUI smoke test: drives both real programs (the native binary in its SDL window and the Windows
# exe under Wine) on an Xvfb display with openbox, as a user would with mouse and keys, then checks
# the files they saved and screenshots of their windows.
# Usage: smoke.sh NATIVE_BINARY WINDOWS_EXE MAKE_DEMO
set -uo pipefail

native_bin=$(realpath "$1")
windows_exe=$(realpath "$2")
make_demo=$(realpath "$3")
# shellcheck source=gui_test.sh
source "$(dirname "$0")/gui_test.sh"
gui_test_begin --wine smoke 420

# Waits until file $1 differs from file $2.
wait_changed() {
  for _ in $(seq 100); do
    cmp -s "$1" "$2" || return 0
    sleep 0.1
  done
  return 1
}

# Answers the message box window $1 with key $2 (Return: the default button, Yes; Escape:
# Cancel), as a user does: both programs' boxes take these keys.
answer_key() {
  xdotool windowactivate --sync "$1" 2>/dev/null; sleep 0.3
  xdotool key "$2"
  sleep 0.5; wait_idle
}

# The brush size keys where the keyboard is Czech: the keys right of P type "ú" and ")", and
# name the brush size all the same (the native program maps them by their place, as Windows
# does). Hover a cell in the view ($2, $3) of window $1: ")" makes the yellow outline three
# cells wide, "ú" one cell again.
czech_brush_keys() {
  local win=$1 x=$2 y=$3
  setxkbmap cz 2>/dev/null || { log "$label: the X display takes no Czech layout; size keys not tried"; return; }
  xdotool mousemove --window "$win" "$x" "$y"; wait_idle
  xdotool key parenright; wait_idle
  # The outline of a size-3 square around the hovered cell: its left edge one cell to the left.
  local left=$(((x / 10 - 1) * 10))
  wait_pixel "$win" "$left" "$y" "255,255,0" || fail "$label: ')' on a Czech keyboard did not make the brush larger"
  xdotool key uacute; wait_idle
  wait_pixel "$win" "$left" "$y" "0,0,0" || fail "$label: 'ú' on a Czech keyboard did not make the brush smaller"
  setxkbmap us 2>/dev/null
}

# The lit brush button's left cap, ten rows below the button's top.
lit=$(python3 "$here/check_smoke.py" bmppixel "$top/resources/skin_2001.bmp" 5 10)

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
  program_pid=$(run_program_pid "vellmark-area-editor" || echo "$pid")
  sleep 0.5; wait_idle
  local geometry
  geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  [ "$geometry" = "950x705" ] || fail "$label: client area is $geometry, not 950x705"
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.3

  # Map 3 (96 x 80 cells): two clicks on ">" from the start value 1, then "Potvrdit".
  click "$win" 85 680; click "$win" 85 680
  click "$win" 160 680
  wait_pixel "$win" 685 20 "$lit" || fail "$label: map 3 did not load (no lit brush button)"
  # A drag with the right button selects rows 36 to 38, columns 57 to 60 (all four classes, none
  # the same mirrored); Ctrl+C copies them (pasted into map 4 below) and Escape drops the
  # selection's outline again.
  xdotool mousemove --window "$win" 575 365; wait_idle
  xdotool mousedown 3; wait_idle
  xdotool mousemove --window "$win" 590 375; wait_idle
  xdotool mousemove --window "$win" 605 385; wait_idle
  xdotool mouseup 3; wait_idle
  xdotool key ctrl+c; wait_idle
  xdotool key Escape; wait_idle
  # "Nemůže nikdo", then a drag across row 20, columns 50 to 62.
  click "$win" 805 110
  wait_pixel "$win" 685 110 "$lit" || fail "$label: the brush button did not light up"
  xdotool mousemove --window "$win" 505 205; wait_idle
  xdotool mousedown 1; wait_idle
  wait_pixel "$win" 501 205 "63,63,63" || fail "$label: the press did not paint"
  # One step per cell, waiting to see each cell painted (a busy program reports only the latest
  # position of several quick moves, as Windows does).
  for x in $(seq 515 10 625); do
    xdotool mousemove --window "$win" "$x" 205
    wait_pixel "$win" $((x - 4)) 205 "63,63,63" || fail "$label: the drag did not paint at x $x"
  done
  xdotool mouseup 1; wait_idle
  wait_pixel "$win" 621 205 "63,63,63" || fail "$label: the drag did not paint"
  wait_window "*M03.map - $title" >/dev/null || fail "$label: the title does not mark the unsaved map 3"
  import -window "$win" "$work/$label-drag.png" 2>/dev/null
  # "Žádná budova ani věž", then one click on row 30, column 60.
  click "$win" 805 140
  wait_pixel "$win" 685 140 "$lit" || fail "$label: the no-build button did not light up"
  local unpainted
  unpainted=$(pixel_at "$win" 602 302)
  click "$win" 605 305
  wait_pixel "$win" 602 302 "255,0,0" || fail "$label: no red cross after the click"
  # Ctrl+Z takes the cross away again, Ctrl+Y brings it back.
  xdotool key ctrl+z; wait_idle
  wait_pixel "$win" 602 302 "$unpainted" || fail "$label: Ctrl+Z did not undo the cross"
  xdotool key ctrl+y; wait_idle
  wait_pixel "$win" 602 302 "255,0,0" || fail "$label: Ctrl+Y did not redo the cross"
  # A press on row 40, column 60, the release left of the window, then a move back in with the
  # button up: only the pressed cell changed (the window saw the release), and Ctrl+Z undoes it.
  local before_press
  before_press=$(pixel_at "$win" 602 402)
  xdotool mousemove --window "$win" 605 405; wait_idle
  xdotool mousedown 1; wait_idle
  wait_pixel "$win" 602 402 "255,0,0" || fail "$label: the press did not toggle the cell"
  local origin client_x client_y
  origin=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  read -r client_x client_y <<<"$origin"
  xdotool mousemove $((client_x - 40)) $((client_y + 405)); wait_idle
  [ "$(xdotool getmouselocation | sed 's/^x:\([0-9-]*\) .*/\1/')" = $((client_x - 40)) ] \
    || fail "$label: the pointer did not leave the window"
  xdotool mouseup 1; wait_idle
  xdotool mousemove --window "$win" 615 405; wait_idle
  xdotool mousemove --window "$win" 625 405; wait_idle
  for x in 612 622; do
    [ "$(pixel_at "$win" "$x" 402)" != "255,0,0" ] || fail "$label: a move after a release outside painted at x $x"
  done
  xdotool key ctrl+z; wait_idle
  wait_pixel "$win" 602 402 "$before_press" || fail "$label: Ctrl+Z did not undo the press"
  # Hold the right arrow until the view has scrolled to its end.
  xdotool mousemove --window "$win" 870 680; wait_idle
  xdotool keydown Right
  for _ in $(seq 150); do
    # At the end of its track the thumb starts at x 214: the track's grey shows at x 212.
    [ "$(pixel_at "$win" 212 655)" = "64,64,64" ] && break
    sleep 0.2
  done
  xdotool keyup Right; wait_idle
  [ "$(pixel_at "$win" 212 655)" = "64,64,64" ] || fail "$label: the right arrow did not scroll the view to its end"
  # "Ulozit vse" (the mouse is over it already, so the button is lit in the screenshot too).
  click "$win" 870 680
  wait_changed "$ws/M03.map" "$work/$label-M03.orig" || fail "$label: M03.map was not saved"
  import -window "$win" "$work/$label.png" 2>/dev/null || fail "$label: no screenshot"
  cp "$ws/M03.map" "$work/$label-M03.saved"
  wait_window "M03.map - $title" >/dev/null || fail "$label: the title does not name the saved map 3"

  # The real wheel: a notch towards the user scrolls the view down three rows (the vertical
  # thumb leaves the top of its track, whose grey shows there); Ctrl and a notch zoom out to 5
  # pixels a cell, where the whole 96 x 80 map takes 480 x 400 pixels and the background shows
  # right of it; Ctrl+0 goes back to 10.
  xdotool mousemove --window "$win" 300 300; wait_idle
  xdotool click 5; wait_idle
  wait_pixel "$win" 655 10 "64,64,64" || fail "$label: the wheel did not scroll the view"
  xdotool keydown ctrl; xdotool click 5; xdotool keyup ctrl; wait_idle
  wait_pixel "$win" 560 300 "210,255,210" || fail "$label: Ctrl and the wheel did not zoom out"
  wait_pixel "$win" 480 300 "0,0,0" || fail "$label: no grid line at the zoomed-out map's right edge"
  import -window "$win" "$work/$label-zoomed-out.png" 2>/dev/null
  xdotool key ctrl+0; wait_idle
  for _ in $(seq 50); do [ "$(pixel_at "$win" 560 300)" != "210,255,210" ] && break; sleep 0.1; done
  [ "$(pixel_at "$win" 560 300)" != "210,255,210" ] || fail "$label: Ctrl+0 did not zoom back to 10"

  # A missing area file as a user meets it: map 5 has no "M05.map".
  click "$win" 85 680; click "$win" 85 680
  click "$win" 160 680
  local box
  if box=$(wait_window "Editor"); then
    # Real key events only: Wine keeps a synthetic Return for the next message box, which
    # would answer the question asked when closing.
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return 2>/dev/null
    sleep 0.5; wait_idle
    if has_window "Editor"; then
      xdotool windowactivate --sync "$box" 2>/dev/null
      xdotool key Return 2>/dev/null
    fi
  else
    fail "$label: no message box titled 'Editor' for the missing M05.map"
  fi
  # The editor goes on working: "<" to map 4, "Potvrdit", one cross on row 10, column 10, save.
  click "$win" 15 680
  click "$win" 160 680
  wait_pixel "$win" 685 140 "$lit" || fail "$label: map 4 did not load after the message"
  # Ctrl+V makes map 3's copied cells a stamp, X mirrors it, and a click centres it on row 30,
  # column 30 (rows 29 to 31, columns 28 to 31); Escape puts the stamp away.
  xdotool key ctrl+v; wait_idle
  xdotool key x; wait_idle
  xdotool mousemove --window "$win" 305 305; wait_idle
  wait_pixel "$win" 280 290 "0,255,255" || fail "$label: no stamp outline after Ctrl+V"
  xdotool click 1; wait_idle
  xdotool key Escape; wait_idle
  xdotool mousemove --window "$win" 870 600; wait_idle
  import -window "$win" "$work/$label-stamp.png" 2>/dev/null || fail "$label: no screenshot of the stamp"
  click "$win" 105 105
  click "$win" 870 680
  wait_changed "$ws/M04.map" "$work/$label-M04.orig" || fail "$label: M04.map was not saved"
  cp "$ws/M04.map" "$work/$label-M04.saved"

  # One more cross on row 10, column 11, unsaved. ">" to map 5, and a press on "Potvrdit" held
  # while the question about it comes up; the button is let go while the box is up (the release
  # goes to the box, the editor never sees it), Escape answers Cancel, and the mouse sweeps row 30
  # with no button held: no cell changes, and map 4 stays loaded.
  click "$win" 115 105
  click "$win" 85 680
  local sweep_before
  sweep_before=$(for x in $(seq 205 10 305); do pixel_at "$win" $((x - 3)) 302; done)
  xdotool mousemove --window "$win" 160 680; wait_idle
  xdotool mousedown 1
  if box=$(wait_window "Editor"); then
    xdotool mouseup 1; sleep 0.3
    answer_key "$box" Escape
  else
    xdotool mouseup 1
    fail "$label: a press on 'Potvrdit' with unsaved work asked nothing"
  fi
  wait_idle
  for x in $(seq 205 10 305); do xdotool mousemove --window "$win" "$x" 305; wait_idle; done
  [ "$(for x in $(seq 205 10 305); do pixel_at "$win" $((x - 3)) 302; done)" = "$sweep_before" ] \
    || fail "$label: moving over the map after the question painted cells"
  [ "$(pixel_at "$win" 685 140)" = "$lit" ] || fail "$label: Cancel did not keep map 4"
  # "<" back to 4 and "Potvrdit": the question again, and Enter answers Yes: the cross is saved.
  click "$win" 15 680
  click "$win" 160 680
  if box=$(wait_window "Editor"); then
    answer_key "$box" Return
  else
    fail "$label: 'Potvrdit' with unsaved work asked nothing"
  fi
  wait_changed "$ws/M04.map" "$work/$label-M04.saved" || fail "$label: Enter on the question did not save M04.map"
  cp "$ws/M04.map" "$work/$label-M04.saved"
  [ "$label" = native ] && czech_brush_keys "$win" 305 305

  # One more cross, unsaved; closing asks, and "No" closes without saving.
  click "$win" 125 105
  wmctrl -c "$title"
  if box=$(wait_window "Editor"); then
    answer_no "$box"
  else
    fail "$label: closing with unsaved work asked nothing"
  fi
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
  python3 "$here/check_smoke.py" stamp "$work/$label-stamp.png" "$ws/bmp/M04.bmp" "$work/$label-M03.orig" \
    "$work/$label-M04.saved" || fail "$label: the pasted stamp on screen"
  cmp -s "$ws/M04.map" "$work/$label-M04.saved" || fail "$label: the answer No saved M04.map all the same"
  python3 "$here/check_smoke.py" screen "$work/$label.png" "$ws/bmp/M03.bmp" "$top/resources" "$work/$label-M03.saved" \
    || fail "$label: screenshot"
  log "$label: done"
}

scenario_both

if [ -f "$work/native.png" ] && [ -f "$work/windows.png" ]; then
  python3 "$here/check_smoke.py" same "$work/native.png" "$work/windows.png" "$work/difference.png" \
    || fail "the two builds draw different screens"
fi
# The screenshots and program output of a failed run are kept for a look afterwards.
gui_test_end '*.png' '*.out'
