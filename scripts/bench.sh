#!/usr/bin/env bash
# Performance figures of the editor, each measured beside its baseline in the same run:
#   1. the worst-case frame (the heavier of every cell closed and every cell open, all crossed)
#      at 10, 5 and 20 pixels a cell, each beside the memset/memcpy floor of
#      its pixels (Google Benchmark), and a flood fill and a rectangle of a whole 96 x 80 map
#      beside that frame;
#   2. the same frame on our stand-in beside a real Win32 (the Windows build under Wine);
#   3. painting throughput: mouse moves with the left button held, each presenting what changed,
#      natively and in the Windows build under Wine, beside the whole frame;
#   4. start-up to the first presented screen beside `cat` of the same pictures, and peak memory;
#      the first window in a real X display (Xvfb with openbox) beside xmessage and a Qt map editor;
#      "Potvrdit" of a large map beside reading its picture;
#   5. idle CPU of the running editor in a real window (Xvfb), focused, unfocused and minimised;
#   6. the command-line tool as whole processes beside cat and ImageMagick's convert (render on the
#      demo's picture and on a smooth gradient, times and file sizes), and its work
#      in process (Google Benchmark) to tell start-up from work;
#   7. the overview: shown first (24 pictures of 960 x 800) beside reading them whole, shown again
#      beside a whole frame of the map view; `overview` of the demo folder beside `render` x 24;
#   8. map sense: the regions found again and a whole-map pick by colour beside a whole frame,
#      `check` with the pockets beside `check` without them;
#   9. merge of three 96 x 80 maps beside cat of the three files (whole processes); a real git
#      merge of a branch that changed all 24 maps through the merge driver beside git's own text
#      merge of their dumps; a painting event with the changes view shown beside one without it
#      and the whole frame.
# Usage: bench.sh [SECTION...]   sections: frame wine startup idle cli overview sense merge
#        (default: all)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
sections=("$@")
[ ${#sections[@]} -eq 0 ] && sections=(frame wine startup idle cli overview sense merge)
wants() { [[ " ${sections[*]} " == *" $1 "* ]]; }
native=$top/build/bench-native
windows=$top/build/bench-windows
work=$(mktemp -d /tmp/vell-bench.XXXXXX)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
verdict() { awk -v v="$1" -v limit="$2" -v op="$3" 'BEGIN {ok = (op == "<=") ? v <= limit : v >= limit; print (ok ? "met" : "NOT met")}'; }
now_ns() { date +%s%N; }
say() { printf '%s\n' "$*"; }

bash scripts/install-deps.sh bench
say "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(uname -r)"

cmake --preset native -B "$native" >/dev/null
cmake --build "$native" -j2 --target frame_bench frame_loop startup_probe confirm_probe overview_probe read_pictures make_demo \
  vellmark-area-editor \
  vellmark-area cli_bench sense_bench \
  >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }

if wants frame; then
  say "== 1 and 3: worst-case frame, floor, painting (Google Benchmark, median of 9 repetitions, interleaved)"
  # Repetitions of the frames and of their floors interleaved at random, so that the machine's
  # drift from minute to minute falls on both sides of each ratio alike.
  "$native/bench/frame_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_format=json >"$work/frame.json" 2>/dev/null
  python3 - "$work/frame.json" >"$work/frame.txt" <<'EOF'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
get = lambda name: next(v for k, v in runs.items() if k.startswith(name))
paint = get("PaintDrag")
fill, rectangle = get("FloodFillWholeMap"), get("RectangleWholeMap")
print(f"fill_cpu_us {fill['cpu_time']:.1f}\nrectangle_cpu_us {rectangle['cpu_time']:.1f}")
for size in (10, 5, 20):
    closed, open_ = get(f"WorstCaseFrame/{size}"), get(f"WorstCaseFrameOpenCells/{size}")
    frame, floor = max(closed, open_, key=lambda b: b["cpu_time"]), get(f"FrameFloor/{size}")
    suffix = "" if size == 10 else f"_{size}"
    print(f"closed_cpu_us{suffix} {closed['cpu_time']:.1f}\nopen_cpu_us{suffix} {open_['cpu_time']:.1f}")
    print(f"frame_cpu_us{suffix} {frame['cpu_time']:.1f}\nframe_real_us{suffix} {frame['real_time']:.1f}")
    print(f"floor_cpu_us{suffix} {floor['cpu_time']:.1f}\nfloor_real_us{suffix} {floor['real_time']:.1f}")
print(f"paint_cpu_per_s {1e6 / paint['cpu_time']:.0f}\npaint_real_per_s {1e6 / paint['real_time']:.0f}")
EOF
  value() { awk -v k="$1" '$1 == k {print $2}' "$work/frame.txt"; }
  cpu_ratio=$(ratio "$(value frame_cpu_us)" "$(value floor_cpu_us)")
  real_ratio=$(ratio "$(value frame_real_us)" "$(value floor_real_us)")
  say "the worst-case frame is the heavier of two screens: every cell closed and crossed $(value closed_cpu_us) us, every cell open and crossed $(value open_cpu_us) us CPU"
  say "frame: $(value frame_cpu_us) us CPU ($(value frame_real_us) us wall); floor: $(value floor_cpu_us) us CPU ($(value floor_real_us) us wall)"
  say "frame / floor: $cpu_ratio by CPU time, $real_ratio by wall time; target <= 3: $(verdict "$cpu_ratio" 3 "<=") (CPU), $(verdict "$real_ratio" 3 "<=") (wall)"
  for size in 5 20; do
    zoom_ratio=$(ratio "$(value "frame_cpu_us_$size")" "$(value "floor_cpu_us_$size")")
    say "at $size pixels a cell: frame $(value "frame_cpu_us_$size") us CPU (closed $(value "closed_cpu_us_$size"), open $(value "open_cpu_us_$size")), floor $(value "floor_cpu_us_$size") us; frame / floor: $zoom_ratio; target <= 3: $(verdict "$zoom_ratio" 3 "<=")"
  done
  fill_ratio=$(ratio "$(value fill_cpu_us)" "$(value frame_cpu_us)")
  rectangle_ratio=$(ratio "$(value rectangle_cpu_us)" "$(value frame_cpu_us)")
  say "tools, whole 96 x 80 map as one undo step: flood fill $(value fill_cpu_us) us, rectangle $(value rectangle_cpu_us) us CPU; / frame: $fill_ratio and $rectangle_ratio; target < 1: $(verdict "$fill_ratio" 0.999 "<=") (fill), $(verdict "$rectangle_ratio" 0.999 "<=") (rectangle)"
  say "painting: $(value paint_cpu_per_s) events/s by CPU time, $(value paint_real_per_s) by wall time; target >= 1000: $(verdict "$(value paint_cpu_per_s)" 1000 ">=") (CPU), $(verdict "$(value paint_real_per_s)" 1000 ">=") (wall)"
  event_ratio=$(awk -v p="$(value paint_cpu_per_s)" -v f="$(value frame_cpu_us)" 'BEGIN {printf "%.3f", (p > 0 && f > 0) ? 1e6 / p / f : 0}')
  say "a painting event / the whole frame (CPU): $event_ratio; target <= 0.1: $(verdict "$event_ratio" 0.1 "<=")"
fi

if wants sense; then
  say "== map sense: regions found again, painting with the regions view, the pick by colour (median of 9)"
  "$native/bench/sense_bench" --benchmark_format=json >"$work/sense.json" 2>/dev/null
  "$native/bench/frame_bench" --benchmark_filter='^WorstCaseFrame/10' --benchmark_repetitions=9 \
    --benchmark_format=json >"$work/sense-frame.json" 2>/dev/null
  python3 - "$work/sense.json" "$work/sense-frame.json" <<'EOF'
import json, sys
runs = {}
for name in sys.argv[1:]:
    runs.update({b["run_name"]: b["cpu_time"] for b in json.load(open(name))["benchmarks"] if b.get("aggregate_name") == "median"})
get = lambda name: next(v for k, v in runs.items() if k.startswith(name))
frame = get("WorstCaseFrame/10")
verdict = lambda v, limit: "met" if v <= limit else "NOT met"
regions = max(get("FindRegionsMixed"), get("FindRegionsOpen"))
print(f"regions of a 96 x 80 map found again: {regions:.1f} us; whole frame {frame:.1f} us; ratio {regions / frame:.3f}; target <= 0.1: {verdict(regions / frame, 0.1)}")
print(f"painting event, regions view hidden {get('PaintDragOpenCells/0'):.1f} us, shown {get('PaintDragOpenCells/1'):.1f} us")
first, known = get("PickWholeMapByColour/0"), get("PickWholeMapByColour/1")
print(f"whole-map pick by colour: first after a load {first:.1f} us, colours known {known:.1f} us; / frame {first / frame:.2f}; target <= 1: {verdict(first / frame, 1)}")
EOF
fi

if wants wine; then
  say "== 2: the same frame on the stand-in and under Wine (plain loop, 300 frames, 3 rounds each, alternating)"
  cmake --preset windows -B "$windows" >/dev/null
  cmake --build "$windows" -j2 --target frame_loop >"$work/build-windows.log" 2>&1 || { cat "$work/build-windows.log"; exit 1; }
  bash scripts/wine-prefix.sh "$top/build/wineprefix" null
  for round in 1 2 3; do
    "$native/bench/frame_loop" 300 >"$work/native-run.txt"
    timeout 300 bash scripts/wine-run.sh "$windows/bench/frame_loop.exe" 300 2>/dev/null | tr -d '\r' >"$work/wine-run.txt"
    awk '$1 == "frame_median_us" {print $2}' "$work/native-run.txt" >>"$work/native-loop.txt"
    awk '$1 == "frame_median_us" {print $2}' "$work/wine-run.txt" >>"$work/wine-loop.txt"
    awk '$1 == "paint_median_us" {print $2}' "$work/native-run.txt" >>"$work/native-paint.txt"
    awk '$1 == "paint_median_us" {print $2}' "$work/wine-run.txt" >>"$work/wine-paint.txt"
  done
  ours=$(median <"$work/native-loop.txt")
  theirs=$(median <"$work/wine-loop.txt")
  wine_ratio=$(ratio "$ours" "$theirs")
  say "rounds, stand-in: $(tr '\n' ' ' <"$work/native-loop.txt")us; Wine: $(tr '\n' ' ' <"$work/wine-loop.txt")us"
  say "stand-in frame $ours us, Wine frame $theirs us: ratio $wine_ratio; target <= 0.25: $(verdict "$wine_ratio" 0.25 "<=")"
  say "-- painting (moves with the button held, each presenting what it changed), the same runs"
  ours_paint=$(median <"$work/native-paint.txt"); theirs_paint=$(median <"$work/wine-paint.txt")
  say "rounds, native: $(tr '\n' ' ' <"$work/native-paint.txt")us; Windows build under Wine: $(tr '\n' ' ' <"$work/wine-paint.txt")us"
  native_per_s=$(awk -v t="$ours_paint" 'BEGIN {printf "%.0f", (t > 0 ? 1e6 / t : 0)}')
  wine_per_s=$(awk -v t="$theirs_paint" 'BEGIN {printf "%.0f", (t > 0 ? 1e6 / t : 0)}')
  paint_ratio=$(ratio "$ours_paint" "$ours")
  say "painting event natively $ours_paint us ($native_per_s events/s), beside the whole frame $ours us: ratio $paint_ratio; target <= 0.1: $(verdict "$paint_ratio" 0.1 "<=")"
  say "painting under Wine $theirs_paint us ($wine_per_s events/s), beside Wine's whole frame $theirs us ($(ratio "$theirs_paint" "$theirs")); target >= 1000 events/s: $(verdict "$wine_per_s" 1000 ">=")"
fi

make_workspace() {
  [ -d "$work/demo" ] && return
  "$native/tools/make_demo" "$work/demo" >/dev/null || { say "make_demo failed"; exit 1; }
}

if wants startup; then
  say "== 4: start-up to the first presented screen (headless start path), 15 rounds, alternating with cat"
  make_workspace
  cd "$work/demo"
  pictures=(bmp/M*.bmp)
  cat "${pictures[@]}" >/dev/null
  for round in $(seq 15); do
    start=$(now_ns); cat "${pictures[@]}" >/dev/null; end=$(now_ns)
    echo $(((end - start) / 1000)) >>"$work/cat.txt"
    start=$(now_ns); "$native/bench/read_pictures" "${pictures[@]}"; end=$(now_ns)
    echo $(((end - start) / 1000)) >>"$work/read.txt"
    start=$(now_ns); "$native/bench/startup_probe" >"$work/probe.txt"; end=$(now_ns)
    presented=$(awk '$1 == "presented_at_ns" {print $2}' "$work/probe.txt")
    echo $(((presented - start) / 1000)) >>"$work/first.txt"
    echo $(((end - start) / 1000)) >>"$work/whole.txt"
    awk '$1 == "peak_rss_kib" {print $2}' "$work/probe.txt" >>"$work/rss.txt"
  done
  pixel_bytes=$(python3 - "${pictures[@]}" <<'EOF'
import struct, sys
total = 0
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        head = f.read(54)
    total += struct.unpack_from("<I", head, 34)[0]
print(total)
EOF
)
  cd "$top"
  cat_us=$(median <"$work/cat.txt"); read_us=$(median <"$work/read.txt")
  first_us=$(median <"$work/first.txt"); whole_us=$(median <"$work/whole.txt")
  peak_kib=$(sort -g "$work/rss.txt" | tail -n 1)
  limit_kib=$((pixel_bytes / 1024 + 32 * 1024))
  start_ratio=$(ratio "$first_us" "$cat_us")
  say "files: ${#pictures[@]} pictures, $((pixel_bytes / 1024)) KiB of pixels"
  say "cat: $cat_us us; read into kept memory: $read_us us ($(ratio "$read_us" "$cat_us") x cat)"
  say "first screen presented: $first_us us, whole process: $whole_us us; first / cat: $start_ratio; target <= 0.6: $(verdict "$start_ratio" 0.6 "<=")"
  say "peak memory: $peak_kib KiB, limit $limit_kib KiB (pixels + 32 MiB): $(verdict "$peak_kib" "$limit_kib" "<=")"
  say "-- the first window on an X display without a GPU (Xvfb with openbox): from starting the process to the window being listed by the window manager, 9 rounds, alternating"
  display=":$((150 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  # The desktop editor starts with an empty settings folder, as for a new user: an empty window.
  mkdir -p "$work/home"
  (cd "$work/demo" && DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/home/.config \
    XDG_CACHE_HOME=$work/home/.cache timeout 600 python3 "$top/bench/first_window.py" 9 \
    "editor=$native/vellmark-area-editor" "xmessage=xmessage -title vell-bench hello" "tiled=tiled" \
    --painted editor:800,400) >"$work/windows.txt" 2>&1
  listed() { awk -v k="$1" '$1 == k {for (i = 2; i <= NF; i++) print $i / 1000}' "$work/windows.txt"; }
  for program in editor editor-painted xmessage tiled; do
    say "rounds, $program: $(listed "$program" | tr '\n' ' ')ms"
  done
  editor_ms=$(listed editor | median); xmessage_ms=$(listed xmessage | median); tiled_ms=$(listed tiled | median)
  xmessage_ratio=$(ratio "$editor_ms" "$xmessage_ms"); tiled_ratio=$(ratio "$editor_ms" "$tiled_ms")
  say "first window listed (medians): editor $editor_ms ms, xmessage $xmessage_ms ms, tiled (Qt, empty window) $tiled_ms ms"
  say "editor / xmessage: $xmessage_ratio; target <= 2: $(verdict "$xmessage_ratio" 2 "<="); editor / tiled: $tiled_ratio; target <= 0.25: $(verdict "$tiled_ratio" 0.25 "<=")"
  painted_ms=$(listed editor-painted | median)
  say "the editor's first painted picture (a pixel of its panel no longer black): $painted_ms ms; / xmessage's window: $(ratio "$painted_ms" "$xmessage_ms"), / tiled's window: $(ratio "$painted_ms" "$tiled_ms")"
  say "-- \"Potvrdit\" of a 96 x 80 map to the presented screen, beside reading its 960 x 800 picture into memory (in process, medians of 21 rounds, 3 runs)"
  for run in 1 2 3; do
    (cd "$work/demo" && "$native/bench/confirm_probe" 21) >"$work/confirm-$run.txt" || { say "confirm_probe failed"; exit 1; }
    read_us=$(awk '$1 == "read_picture_us" {print $2}' "$work/confirm-$run.txt")
    confirm_us=$(awk '$1 == "confirm_us" {print $2}' "$work/confirm-$run.txt")
    confirm_ratio=$(ratio "$confirm_us" "$read_us")
    say "run $run: Potvrdit $confirm_us us, reading the picture $read_us us; ratio $confirm_ratio; target <= 1.5: $(verdict "$confirm_ratio" 1.5 "<=")"
  done
fi

# CPU time of a process, all its threads, in nanoseconds (first field of each schedstat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{t += $1} END {printf "%d", t}'; }

if wants idle; then
  say "== 5: idle CPU of the native editor in a real window (Xvfb with openbox), 10 s each"
  make_workspace
  display=":$((150 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  (cd "$work/demo" && exec "$native/vellmark-area-editor") >/dev/null 2>&1 &
  editor=$!
  pids+=($editor)
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Vellmark - Area Editor$' 2>/dev/null | tail -n 1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { say "the editor's window did not appear"; exit 1; }
  measure() {
    sleep 2
    local before after
    before=$(cpu_ns "$editor")
    sleep 10
    after=$(cpu_ns "$editor")
    awk -v d=$((after - before)) 'BEGIN {printf "%.2f", d / 1e9 / 10 * 100}'
  }
  xdotool windowactivate --sync "$window" 2>/dev/null
  focused=$(measure)
  xmessage -title vell-bench-other "another window" 2>/dev/null &
  pids+=($!)
  sleep 1
  other=$(xdotool search --onlyvisible --name '^vell-bench-other$' 2>/dev/null | tail -n 1)
  [ -n "$other" ] && xdotool windowactivate --sync "$other" 2>/dev/null
  unfocused=$(measure)
  xdotool windowminimize --sync "$window" 2>/dev/null
  minimised=$(measure)
  say "focused (awake, 40 frames/s): $focused% of a core; unfocused (asleep): $unfocused%; minimised: $minimised%"
  say "target < 1%: focused $(verdict "$focused" 0.999 "<="), unfocused $(verdict "$unfocused" 0.999 "<="), minimised $(verdict "$minimised" 0.999 "<=")"
fi

# Whole-process time of a command line in microseconds, its output dropped.
time_us() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null 2>&1
  end=$(now_ns)
  echo $(((end - start) / 1000))
}

if wants cli; then
  say "== 6: the command-line tool, whole processes beside their baselines (demo workspace, 15 rounds, alternating)"
  make_workspace
  tool=$native/vellmark-area
  cd "$work/demo"
  maps=(M*.map)
  checked=("${maps[@]}" bmp/*.bmp pref.srf M.jpg)
  large=""
  for map in "${maps[@]}"; do
    [ "$("$tool" dump "$map" | sed -n 2p)" = "size 96 x 80" ] && { large=$map; break; }
  done
  [ -n "$large" ] || { say "no 96 x 80 map in the demo workspace"; exit 1; }
  picture=bmp/${large%.map}.bmp
  # A smooth picture of the same size for the second render: red rises left to right, green top
  # to bottom, blue along the diagonal (24-bit .bmp, rows bottom up).
  gradient=$work/gradient.bmp
  python3 - "$gradient" <<'EOF'
import struct, sys
width, height = 960, 800
rows = []
for y in range(height - 1, -1, -1):
    rows.append(b"".join(bytes(((x + y) * 255 // (width + height - 2), y * 255 // (height - 1), x * 255 // (width - 1)))
                         for x in range(width)))
pixels = b"".join(rows)
head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(head + info + pixels)
EOF
  mkdir -p "$work/dumps"
  for map in "${maps[@]}"; do "$tool" dump "$map" >"$work/dumps/$map.txt"; done
  "$tool" check . >"$work/check-output.txt"; check_status=$?
  cat "${checked[@]}" >/dev/null
  each() {  # runs "$@ MAP" once per area file, one process each
    local map
    for map in "${maps[@]}"; do "$@" "$map" >/dev/null 2>&1; done
  }
  import_each() {
    local map
    for map in "${maps[@]}"; do "$tool" import "$map" --from "$work/dumps/$map.txt" >/dev/null 2>&1; done
  }
  for round in $(seq 15); do
    time_us cat "${checked[@]}" >>"$work/cli-cat-all.txt"
    time_us "$tool" check . >>"$work/cli-check.txt"
    time_us convert "$picture" "$work/convert.png" >>"$work/cli-convert.txt"
    time_us "$tool" render "$large" -o "$work/render.png" >>"$work/cli-render.txt"
    time_us convert "$gradient" "$work/convert-gradient.png" >>"$work/cli-convert-gradient.txt"
    time_us "$tool" render "$large" --picture "$gradient" -o "$work/render-gradient.png" >>"$work/cli-render-gradient.txt"
    time_us each cat >>"$work/cli-cat-maps.txt"
    time_us each "$tool" dump >>"$work/cli-dump.txt"
    time_us import_each >>"$work/cli-import.txt"
    time_us cat "$large" >>"$work/cli-cat-one.txt"
    time_us "$tool" --version >>"$work/cli-start.txt"
  done
  # What ImageMagick's encoder makes of the very pixels render wrote, for the sizes alone.
  convert "$work/render.png" "$work/reconverted.png"
  convert "$work/render-gradient.png" "$work/reconverted-gradient.png"
  cd "$top"
  m() { median <"$work/cli-$1.txt"; }
  bytes() { stat -c %s "$work/$1.png"; }
  check_ratio=$(ratio "$(m check)" "$(m cat-all)")
  render_ratio=$(ratio "$(m render)" "$(m convert)")
  gradient_ratio=$(ratio "$(m render-gradient)" "$(m convert-gradient)")
  size_ratio=$(ratio "$(bytes render)" "$(bytes convert)")
  gradient_size_ratio=$(ratio "$(bytes render-gradient)" "$(bytes convert-gradient)")
  dump_ratio=$(ratio "$(m dump)" "$(m cat-maps)")
  import_ratio=$(ratio "$(m import)" "$(m cat-maps)")
  say "files: ${#checked[@]} ($(du -cb "${checked[@]/#/$work/demo/}" | tail -n 1 | cut -f1) bytes); check exit code $check_status, $(tail -n 1 "$work/check-output.txt")"
  say "check of the workspace: $(m check) us; cat of the same files: $(m cat-all) us; ratio $check_ratio; target <= 1.0: $(verdict "$check_ratio" 1.0 "<=")"
  say "render $large at scale 1: $(m render) us; convert $picture to PNG: $(m convert) us; ratio $render_ratio; target <= 0.4: $(verdict "$render_ratio" 0.4 "<=")"
  say "render $large on the gradient (--picture): $(m render-gradient) us; convert of the gradient: $(m convert-gradient) us; ratio $gradient_ratio; target <= 0.4: $(verdict "$gradient_ratio" 0.4 "<=")"
  say "render's file / convert's: $(bytes render) / $(bytes convert) bytes = $size_ratio on the demo's picture, $(bytes render-gradient) / $(bytes convert-gradient) = $gradient_size_ratio on the gradient; target <= 1.0: $(verdict "$size_ratio" 1.0 "<=") (demo), $(verdict "$gradient_size_ratio" 1.0 "<=") (gradient)"
  say "render's own pixels (picture, cells and grid) converted again: $(bytes reconverted) bytes (render / that $(ratio "$(bytes render)" "$(bytes reconverted)")), $(bytes reconverted-gradient) on the gradient ($(ratio "$(bytes render-gradient)" "$(bytes reconverted-gradient)"))"
  say "dump of the 24 maps, one process each: $(m dump) us; cat of each: $(m cat-maps) us; ratio $dump_ratio; target <= 2: $(verdict "$dump_ratio" 2 "<=")"
  say "import of the 24 maps from their dumps, one process each: $(m import) us; ratio to cat of each $import_ratio; target <= 2: $(verdict "$import_ratio" 2 "<=")"
  say "start-up alone (--version): $(m start) us; cat of one area file: $(m cat-one) us"
  say "-- the same work in process (Google Benchmark, median of 5):"
  "$native/bench/cli_bench" "$work/demo" "$gradient" --benchmark_format=json >"$work/cli-bench.json" 2>/dev/null
  python3 - "$work/cli-bench.json" <<'EOF'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        unit = b["time_unit"]
        print(f"{b['run_name']}: {b['cpu_time']:.1f} {unit} CPU, {b['real_time']:.1f} {unit} wall")
EOF
fi

if wants overview; then
  say "== 7: the overview (in process on the headless backend, medians of 21 rounds, 3 runs)"
  make_workspace
  # Every map 96 x 80 cells with a 960 x 800 picture: the demo's first large map and its picture.
  rm -rf "$work/large"; cp -r "$work/demo" "$work/large"
  for map in "$work"/demo/M*.map; do
    [ "$("$native/vellmark-area" dump "$map" | sed -n 2p)" = "size 96 x 80" ] && { source_map=$map; break; }
  done
  name=$(basename "$source_map" .map)
  for n in $(seq -w 0 23); do
    cp "$source_map" "$work/large/M$n.map"; cp "$work/demo/bmp/$name.bmp" "$work/large/bmp/M$n.bmp"
  done
  # Written a while ago, as a folder's files are: a file written within the last two seconds is
  # read whole at each look, since its time of writing cannot yet tell a second write.
  find "$work/large" -type f -exec touch -d '-1 minute' {} +
  # `cat` of the 24 pictures as the command, a whole process, 15 rounds.
  for round in $(seq 15); do (cd "$work/large" && time_us cat bmp/M[0-9][0-9].bmp) >>"$work/cli-cat-large.txt"; done
  cat_process_us=$(median <"$work/cli-cat-large.txt")
  for run in 1 2 3; do
    (cd "$work/large" && "$native/bench/overview_probe" 21) >"$work/overview-$run.txt" || { say "overview_probe failed"; exit 1; }
    v() { awk -v k="$1" '$1 == k {print $2}' "$work/overview-$run.txt"; }
    first_ratio=$(ratio "$(v first_show_us)" "$cat_process_us")
    first_in_process_ratio=$(ratio "$(v first_show_us)" "$(v cat_pictures_us)")
    again_ratio=$(ratio "$(v show_again_us)" "$(v map_view_after_overview_us)")
    say "run $run: first shown $(v first_show_us) us, cat of the 24 pictures $cat_process_us us; ratio $first_ratio; target <= 1.5: $(verdict "$first_ratio" 1.5 "<=")"
    say "run $run: the same reading in process, as cat reads (one buffer) $(v cat_pictures_us) us: ratio $first_in_process_ratio, $(verdict "$first_in_process_ratio" 1.5 "<=") against 1.5; into fresh memory $(v read_pictures_us) us"
    say "run $run: shown again $(v show_again_us) us, the map view's whole frame after it $(v map_view_after_overview_us) us; ratio $again_ratio; target <= 1: $(verdict "$again_ratio" 1 "<=") (a whole frame right after another: $(v whole_frame_again_us) us)"
  done
  say "-- overview of the demo folder beside render of its 24 maps one by one (whole processes, 15 rounds, alternating)"
  tool=$native/vellmark-area
  cd "$work/demo"
  render_each() {
    local map
    for map in M*.map; do "$tool" render "$map" -o "$work/render-each.png" >/dev/null 2>&1; done
  }
  for round in $(seq 15); do
    time_us "$tool" overview . -o "$work/overview.png" >>"$work/cli-overview.txt"
    time_us render_each >>"$work/cli-render-each.txt"
    time_us cat bmp/M[0-9][0-9].bmp >>"$work/cli-cat-pictures.txt"
  done
  cd "$top"
  overview_us=$(median <"$work/cli-overview.txt"); each_us=$(median <"$work/cli-render-each.txt")
  overview_ratio=$(ratio "$overview_us" "$each_us")
  say "overview: $overview_us us; render x 24: $each_us us; ratio $overview_ratio; target <= 1: $(verdict "$overview_ratio" 1 "<=") (cat of the demo's 24 pictures: $(median <"$work/cli-cat-pictures.txt") us)"
fi

if wants merge; then
  say "== 9: merging (15 rounds, alternating) and the changes view"
  make_workspace
  tool=$native/vellmark-area
  cells=$top/tests/gui/map_cells.py
  mkdir -p "$work/merge"
  large=""
  for map in "$work"/demo/M*.map; do
    [ "$("$tool" dump "$map" | sed -n 2p)" = "size 96 x 80" ] && { large=$map; break; }
  done
  [ -n "$large" ] || { say "no 96 x 80 map in the demo workspace"; exit 1; }
  # OURS and THEIRS change different cells of the same rows, and one cell differently.
  cp "$large" "$work/merge/base.map"
  cp "$large" "$work/merge/ours.map"
  cp "$large" "$work/merge/theirs.map"
  for row in 5 20 40 60; do
    python3 "$cells" set "$work/merge/ours.map" "$row" 10 3
    python3 "$cells" set "$work/merge/theirs.map" "$row" 50 5
  done
  python3 "$cells" set "$work/merge/theirs.map" 5 10 1
  for round in $(seq 15); do
    time_us cat "$work/merge/base.map" "$work/merge/ours.map" "$work/merge/theirs.map" >>"$work/merge-cat.txt"
    time_us "$tool" merge "$work/merge/base.map" "$work/merge/ours.map" "$work/merge/theirs.map" \
      -o "$work/merge/out.map" >>"$work/merge-merge.txt"
  done
  "$tool" merge "$work/merge/base.map" "$work/merge/ours.map" "$work/merge/theirs.map" -o "$work/merge/out.map" \
    >/dev/null 2>&1
  merge_status=$?
  merge_ratio=$(ratio "$(median <"$work/merge-merge.txt")" "$(median <"$work/merge-cat.txt")")
  say "merge of three 96 x 80 maps (exit code $merge_status): $(median <"$work/merge-merge.txt") us; cat of the three: $(median <"$work/merge-cat.txt") us; ratio $merge_ratio; target <= 2: $(verdict "$merge_ratio" 2 "<=")"

  # Two repositories of the 24 maps: the area files through the driver, and their dumps as text.
  # The branch "side" changes column 10 of rows 5 and 40 of every map, main column 50 of the same
  # rows, so git's text merge conflicts on those rows while the cells merge cleanly.
  git_in() { git -C "$1" -c user.name=Bench -c user.email=b@example.org -c commit.gpgsign=false "${@:2}"; }
  for kind in maps dumps; do
    repo=$work/git-$kind
    mkdir -p "$repo"
    git_in "$repo" init -q -b main .
    for map in "$work"/demo/M*.map; do
      name=$(basename "$map")
      if [ "$kind" = maps ]; then cp "$map" "$repo/$name"; else "$tool" dump "$map" >"$repo/${name%.map}.txt"; fi
    done
    [ "$kind" = maps ] && "$tool" git-setup "$repo" >/dev/null
    git_in "$repo" add -A
    git_in "$repo" commit -q -m base
    for branch in side main; do
      if [ "$branch" = side ]; then git_in "$repo" checkout -q -b side; column=10; else git_in "$repo" checkout -q main; column=50; fi
      for map in "$work"/demo/M*.map; do
        name=$(basename "$map")
        cp "$map" "$work/changed.map"
        for row in 5 40; do python3 "$cells" set "$work/changed.map" "$row" "$column" 3; done
        if [ "$kind" = maps ]; then cp "$work/changed.map" "$repo/$name"; else "$tool" dump "$work/changed.map" >"$repo/${name%.map}.txt"; fi
      done
      git_in "$repo" commit -q -a -m "$branch"
    done
  done
  tips=("$(git_in "$work/git-maps" rev-parse main)" "$(git_in "$work/git-dumps" rev-parse main)")
  for round in $(seq 15); do
    for kind in maps dumps; do
      repo=$work/git-$kind
      tip=${tips[0]}; [ "$kind" = dumps ] && tip=${tips[1]}
      git_in "$repo" reset -q --hard "$tip"
      start=$(now_ns)
      git_in "$repo" merge -q --no-edit side >/dev/null 2>&1
      echo $? >"$work/git-$kind-status.txt"
      end=$(now_ns)
      echo $(((end - start) / 1000)) >>"$work/git-$kind.txt"
      git_in "$repo" diff --name-only --diff-filter=U | wc -l >"$work/git-$kind-conflicts.txt"
      git_in "$repo" merge --abort >/dev/null 2>&1
    done
  done
  git_ratio=$(ratio "$(median <"$work/git-maps.txt")" "$(median <"$work/git-dumps.txt")")
  say "git merge of a branch that changed all 24 maps, through the driver: $(median <"$work/git-maps.txt") us, exit code $(cat "$work/git-maps-status.txt"), files in conflict $(cat "$work/git-maps-conflicts.txt")"
  say "the same changes of the maps' dumps, git's own text merge: $(median <"$work/git-dumps.txt") us, exit code $(cat "$work/git-dumps-status.txt"), files in conflict $(cat "$work/git-dumps-conflicts.txt")"
  say "driver / text merge: $git_ratio; target <= 1.5: $(verdict "$git_ratio" 1.5 "<=")"

  "$native/bench/frame_bench" --benchmark_filter='PaintDrag|WorstCaseFrame/10|WorstCaseFrameOpenCells/10' \
    --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_format=json \
    >"$work/changes.json" 2>/dev/null
  python3 - "$work/changes.json" <<'EOF'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
get = lambda name: next(v for k, v in runs.items() if k.split("/repeats")[0] == name)
plain, shown = get("PaintDrag")["cpu_time"], get("PaintDragChangesView")["cpu_time"]
frame = max(get("WorstCaseFrame/10")["cpu_time"], get("WorstCaseFrameOpenCells/10")["cpu_time"])
added = shown - plain
verdict = "met" if added / frame <= 0.1 else "NOT met"
print(f"painting event without the changes view {plain:.1f} us, with it {shown:.1f} us CPU: it adds {added:.1f} us; "
      f"whole frame {frame:.1f} us; added / frame {added / frame:.3f}; target <= 0.1: {verdict}")
EOF
fi
