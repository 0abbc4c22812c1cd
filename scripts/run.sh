#!/usr/bin/env bash
# Builds the native editor and its command-line companion, makes the demo workspace once and
# opens the editor in it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh run
cmake --preset native >/dev/null
cmake --build --preset native --target vellmark-area-editor vellmark-area make_demo 2>/dev/null \
  || cmake --build --preset native --target vellmark-area-editor vellmark-area
workspace="$top/demo-workspace"
if [ ! -f "$workspace/.complete" ]; then
  mkdir -p "$workspace"
  if [ -x build/native/tools/make_demo ]; then
    build/native/tools/make_demo "$workspace"
  fi
  touch "$workspace/.complete"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run this from a desktop session, or without one as 'xvfb-run -s \"-screen 0 1280x1024x24\" bash scripts/run.sh'." >&2
  exit 2
fi
cd "$workspace"
exec "$top/build/native/vellmark-area-editor"
