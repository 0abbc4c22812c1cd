#!/usr/bin/env bash
# Makes the README's picture of the editor, docs/editor.png: the native editor in a real window
# with its title bar on an Xvfb display (the GUI tests' display), opened on the demo workspace,
# map 3 loaded, cells painted with each of the five brushes and the last brush lit.
# Usage: screenshot.sh [OUT.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out=$(realpath -m "${1:-$top/docs/editor.png}")
bash scripts/install-deps.sh test
cmake --preset native >/dev/null
cmake --build --preset native -j2 --target vellmark-area-editor make_demo

title="Vellmark - Area Editor"
work=$(mktemp -d /tmp/vell-screenshot.XXXXXX)
pid=""
# shellcheck source=../tests/gui/display.sh
source tests/gui/display.sh
# (The clean-up runs without -e: a step that finds nothing left to stop must not end it early,
# leaving the work folder, nor turn the script's own exit status into a failure.)
trap 'set +e; [ -n "$pid" ] && kill "$pid" 2>/dev/null; stop_display; rm -rf "$work"' EXIT
start_display
build/native/tools/make_demo "$work/maps" >/dev/null
build/native/vellmark-area-editor "$work/maps" &
pid=$!
win=$(wait_window "$title") || { echo "screenshot.sh: the editor's window did not open" >&2; exit 1; }
xdotool windowactivate --sync "$win"
sleep 0.5

# The view shows 10 pixels per cell from cell (0, 0): the middle of a cell's first quarter.
cell_x() { echo $(($1 * 10 + 3)); }
cell_y() { echo $(($1 * 10 + 3)); }
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.3; }
brush() { click 805 $((20 + 30 * $1)); }

# Paints row $1 from column $2 to column $3 in one stroke. $4: the cells' colour afterwards
# ("r,g,b"), waited for cell by cell; empty: the map picture shows, so just give it time.
stroke() {
  local row=$1 first=$2 last=$3 colour=${4:-} y column
  y=$(cell_y "$row")
  xdotool mousemove --window "$win" "$(cell_x "$first")" "$y"; sleep 0.1
  xdotool mousedown 1
  for column in $(seq "$first" "$last"); do
    xdotool mousemove --window "$win" "$(cell_x "$column")" "$y"
    if [ -n "$colour" ]; then wait_pixel "$win" "$(cell_x "$column")" "$y" "$colour" || true; else sleep 0.1; fi
  done
  xdotool mouseup 1
  sleep 0.2
}

# Map 3 (96 x 80 cells): ">" twice from map 1, then "Potvrdit".
click 85 680
click 85 680
click 160 680
sleep 1

brush 2   # "Nemohou letecké"
for row in 24 25 26 27; do stroke "$row" 42 55 "95,95,95"; done
brush 1   # "Nemohou pozemní"
for row in 37 38 39; do stroke "$row" 15 25 "127,127,127"; done
brush 3   # "Nemůže nikdo"
for row in 12 13 14; do stroke "$row" 25 35 "63,63,63"; done
brush 0   # "Mohou všichni": a way through the dark area in the middle
for row in 29 30; do stroke "$row" 27 37; done
brush 4   # "Žádná budova ani věž": one click per cell
for row in 50 51 52; do
  for column in 48 49 50 51 52; do click "$(cell_x "$column")" "$(cell_y "$row")"; done
done
# The mouse rests over a cell, away from the crosses.
xdotool mousemove --window "$win" 455 455
sleep 0.5

# The frame too: the title bar shows the editor's name and icon.
import -frame -window "$win" "$work/shot.png"
mkdir -p "$(dirname "$out")"
convert "$work/shot.png" -strip "$out"
echo "screenshot.sh: wrote $out"
