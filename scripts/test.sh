#!/usr/bin/env bash
# Runs every test: installs what is missing, builds both presets, runs the native tests, the GUI
# smoke tests, builds and checks both packages, then the same test executables from the windows
# build under Wine (headless prefix).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh test || exit 1

status=0
step() { echo; echo "== $*"; }

step "build native"
cmake --preset native >/dev/null && cmake --build --preset native || exit 1
step "build windows"
cmake --preset windows >/dev/null && cmake --build --preset windows || exit 1

step "native tests"
ctest --preset native || status=1

step "vellmark-area check of a freshly made demo workspace: no errors"
demo=$(mktemp -d /tmp/vell-demo.XXXXXX)
build/native/tools/make_demo "$demo/ws" >/dev/null && build/native/vellmark-area check "$demo/ws" || status=1
rm -rf "$demo"

step "native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
if cmake --preset asan >/dev/null && cmake --build --preset asan; then
  ctest --preset asan || status=1
else
  status=1
fi

step "GUI smoke tests: both programs in real windows on Xvfb"
bash tests/gui/smoke.sh build/native/vellmark-area-editor build/windows/vellmark-area-editor.exe \
  build/native/tools/make_demo || status=1
bash tests/gui/end_session.sh build/native/vellmark-area-editor || status=1
bash tests/gui/clipboard_smoke.sh build/native/vellmark-area-editor build/native/tools/make_demo \
  build/native/tools/x_clipboard_owner || status=1
bash tests/gui/outside_smoke.sh build/native/vellmark-area-editor build/windows/vellmark-area-editor.exe \
  build/native/tools/make_demo || status=1
bash tests/gui/two_editors.sh build/native/vellmark-area-editor build/windows/vellmark-area-editor.exe \
  build/native/tools/make_demo || status=1
bash tests/gui/overview_smoke.sh build/native/vellmark-area-editor build/windows/vellmark-area-editor.exe \
  build/native/tools/make_demo || status=1
bash tests/gui/sense_smoke.sh build/native/vellmark-area-editor build/windows/vellmark-area-editor.exe \
  build/native/tools/make_demo build/native/vellmark-area || status=1
bash tests/gui/merge_smoke.sh build/native/vellmark-area-editor build/windows/vellmark-area-editor.exe \
  build/native/tools/make_demo || status=1

step "packages: the .deb, the .zip and the installer, built with CPack and checked as a user gets them"
packaging_started=$(date +%s)
if bash scripts/package.sh --no-deps; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/native/CMakeCache.txt)
  bash tests/packaging/check_packages.sh build/packages build/native/tools/make_demo "$version" || status=1
else
  status=1
fi
echo "packages: $(($(date +%s) - packaging_started)) s"

step "windows tests under Wine"
bash scripts/wine-prefix.sh "$top/build/wineprefix" null || exit 1
ctest --preset windows || status=1
WINEPREFIX="$top/build/wineprefix" wineserver -k 2>/dev/null || true

exit $status
