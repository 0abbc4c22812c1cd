#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for SECONDS (default 60), one after the
# other, on a copy of its seed corpus in build/fuzz/work/<target>; new inputs stay there, and
# any crash is left there as crash-* with the command to reproduce it. Exits 1 on a crash.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#   targets: area_map bitmap_file bitmap_resource map_text png_import
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(area_map bitmap_file bitmap_resource map_text png_import)
fi
if ! command -v clang++ >/dev/null; then
  echo "The fuzz targets need clang: apt-get install clang" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz || exit 1

status=0
for target in "${targets[@]}"; do
  binary="$top/build/fuzz/fuzz/fuzz_$target"
  seeds="$top/fuzz/corpus/$target"
  work="$top/build/fuzz/work/$target"
  if [ ! -x "$binary" ] || [ ! -d "$seeds" ]; then
    echo "unknown fuzz target: $target" >&2
    exit 1
  fi
  mkdir -p "$work/corpus"
  cp -n "$seeds"/* "$work/corpus/"
  echo "== fuzz_$target for $seconds s (corpus: $work/corpus)"
  # The pictures may ask for up to 256 MiB of pixels; the area files are up to 130,586 bytes.
  # The PNG import caps every allocation of its decoder at 16 MiB: any larger one is a finding.
  limits=(-rss_limit_mb=2048)
  [ "$target" = png_import ] && limits=(-rss_limit_mb=512 -malloc_limit_mb=17)
  (cd "$work" && ASAN_OPTIONS=detect_leaks=1 "$binary" -max_total_time="$seconds" -timeout=10 \
      "${limits[@]}" -print_final_stats=1 -artifact_prefix="$work/" corpus >"$work/last.log" 2>&1)
  result=$?
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::peak_rss_mb" "$work/last.log"
  echo "corpus files: $(ls "$work/corpus" | wc -l)"
  if [ $result -ne 0 ]; then
    status=1
    echo "fuzz_$target FAILED (exit $result); see $work/last.log" >&2
    grep -E "^==[0-9]+==ERROR|SUMMARY|Test unit written" "$work/last.log" >&2
  fi
done
exit $status
