#!/usr/bin/env bash
# Builds both packages into build/packages/: the Debian package from the native build and the
# Windows .zip from the windows build, each with CPack from what `cmake --install` puts in it.
# Usage: package.sh [--no-deps]    --no-deps: skip the install step (the test command ran it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
[ "${1:-}" = "--no-deps" ] || bash scripts/install-deps.sh package

out="$top/build/packages"
rm -rf "$out"
mkdir -p "$out"
for preset in native windows; do
  echo "== $preset package"
  cmake --preset "$preset" >/dev/null
  # Only what ships: the programs and the files beside them, not the tests.
  cmake --build --preset "$preset" -j2 --target vell_ship
  rm -rf "build/$preset/cpack"
  (cd "build/$preset" && cpack -B "$top/build/$preset/cpack" >/dev/null) || {
    echo "package.sh: CPack failed for the $preset build; its log: build/$preset/cpack/_CPack_Packages" >&2
    exit 1
  }
  find "build/$preset/cpack" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \) -exec mv {} "$out/" \;
done
ls -l "$out"
