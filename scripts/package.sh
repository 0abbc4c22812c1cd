#!/usr/bin/env bash
# Builds the packages into build/packages/: the Debian package from the native build, the
# Windows .zip and the Windows installer (NSIS) from the windows build, each with CPack from
# what `cmake --install` puts in it.
# Usage: package.sh [--no-deps]    --no-deps: skip the install step (the test command ran it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
[ "${1:-}" = "--no-deps" ] || bash scripts/install-deps.sh package

# Reproducible packages: the programs' PE timestamps (set again when CPack strips them, once
# for each Windows package) are the release's date from CHANGELOG.md, unless one is given.
release_date=$(sed -n 's/^## [^ ]* - \([0-9-]*\)$/\1/p' CHANGELOG.md | head -n 1)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$release_date" +%s)}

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
  find "build/$preset/cpack" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' -o -name '*-setup.exe' \) -exec mv {} "$out/" \;
done
ls -l "$out"
