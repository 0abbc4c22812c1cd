#!/usr/bin/env bash
# Checks the three packages as a user gets them. The .deb: its exact list of files, its control
# fields (the version, libraries found by dpkg-shlibdeps), that apt can install it (simulated),
# lintian without errors or warnings, the desktop entry and the icons, the machine-readable
# copyright file, the changelog and the AppStream metainfo against CHANGELOG.md, the metainfo
# as appstreamcli validates and finds it, the area files' MIME type as GIO sees it ("Open with");
# unpacked into a temporary root, its programs run from there: the companion's --version, the
# editor opened on a map folder with Czech letters in its name (it loads a map there, closes,
# exit code 0) and on a missing folder (a message box, exit code 1).
# The .zip: its exact list of files, the version resource and the manifest of each program, no
# DLL beside the system's, texts for Windows with every licence; unpacked, its editor runs under
# Wine the same two ways.
# The installer, under Wine: installed silently for all users and for the current user, its
# files, Start menu shortcut and entry in the list of installed programs, "Open with" for .map
# files beside another program's (never the default); with /AddToPath, for all users and for
# the current user, a PATH of several thousand characters gets the program folder at its end and,
# after other changes, loses exactly that entry at uninstall, read back from the registry byte
# for byte with its type (otherwise PATH stays as it was), and a PATH that is no text left as it
# was; the installed editor opened on the map folder;
# uninstalled silently with the entry's own command, leaving nothing but a map kept in its
# folder and the other program's entries; its language that of the system (Czech or English).
# Usage: check_packages.sh PACKAGES_DIR MAKE_DEMO VERSION
set -uo pipefail

packages=$(realpath "$1")
make_demo=$(realpath "$2")
version=$3
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
title="Vellmark - Area Editor"
work=$(mktemp -d /tmp/vell-packages.XXXXXX)
failures=0
started=$(date +%s)
# shellcheck source=../gui/display.sh
source "$top/tests/gui/display.sh"

log() { echo "[packages $(($(date +%s) - started))s] $*"; }
fail() { echo "[packages] FAIL: $*"; failures=$((failures + 1)); }

timer=""
cleanup() {
  [ -n "$timer" ] && kill "$timer" 2>/dev/null
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
# The whole check stops by itself even when a program hangs.
( sleep 480 >/dev/null 2>&1; echo "[packages] FAIL: time limit reached"; kill -TERM $$ ) &
timer=$!

deb=$(ls "$packages"/vellmark-area-editor_"$version"_*.deb 2>/dev/null | head -n 1)
zip="$packages/vellmark-area-editor-$version-win64.zip"
setup="$packages/vellmark-area-editor-$version-setup.exe"
[ -f "$deb" ] || { fail "no .deb of version $version in $packages"; exit 1; }
[ -f "$zip" ] || { fail "no $(basename "$zip") in $packages"; exit 1; }
[ -f "$setup" ] || { fail "no $(basename "$setup") in $packages"; exit 1; }

# ---- the .deb -----------------------------------------------------------------------------
log "contents of $(basename "$deb")"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort >"$work/deb-files"
programs=$(sed -n 's|^usr/bin/||p' "$work/deb-files")
echo "$programs" | grep -qx vellmark-area-editor || fail "the .deb has no usr/bin/vellmark-area-editor"
{
  for program in $programs; do
    echo "usr/bin/$program"
    echo "usr/share/man/man1/$program.1.gz"
  done
  echo usr/share/applications/vellmark-area-editor.desktop
  echo usr/share/metainfo/org.example.vellmark_area_editor.metainfo.xml
  echo usr/share/mime/packages/vellmark-area-editor.xml
  for size in 16 32 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/vellmark-area-editor.png"; done
  for doc in README.md changelog.gz copyright; do echo "usr/share/doc/vellmark-area-editor/$doc"; done
} | sort >"$work/deb-expected"
diff "$work/deb-expected" "$work/deb-files" >"$work/deb-diff" \
  || fail "the .deb's files differ from the expected list (< missing, > unexpected):$(sed 's/^/\n  /' "$work/deb-diff")"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version is $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libfreetype6 libfontconfig1; do
  [[ ", $depends," == *", $library "* ]] || fail "the .deb does not depend on $library (Depends: $depends)"
done

# What `apt install ./…deb` would do: every dependency resolves.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt" 2>&1 \
  || fail "apt cannot install the .deb:$(sed 's/^/\n  /' "$work/apt")"

log "lintian"
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 \
  || fail "lintian reports errors or warnings:$(sed 's/^/\n  /' "$work/lintian")"
grep -v "running with root privileges" "$work/lintian" | sed 's/^/  lintian: /'

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/vellmark-area-editor.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate finds fault with the desktop entry"
python3 "$here/check_package_files.py" desktop "$desktop" "$root" || fail "desktop entry"
python3 "$here/check_package_files.py" icons "$root" "$top/resources" || fail "icons"
docs="$root/usr/share/doc/vellmark-area-editor"
python3 "$here/check_package_files.py" copyright "$docs/copyright" || fail "the copyright file"
metainfo="$root/usr/share/metainfo/org.example.vellmark_area_editor.metainfo.xml"
python3 "$here/check_package_files.py" changelog "$top/CHANGELOG.md" "$docs/changelog.gz" "$metainfo" \
  || fail "the changelogs made from CHANGELOG.md"
dpkg-parsechangelog -l "$docs/changelog.gz" -S Version >"$work/changelog-version" 2>&1 \
  || fail "dpkg-parsechangelog cannot read the changelog:$(sed 's/^/\n  /' "$work/changelog-version")"
[ "$(cat "$work/changelog-version")" = "$version" ] || fail "the changelog's version is $(cat "$work/changelog-version")"

log "AppStream metainfo and the MIME type"
python3 "$here/check_package_files.py" metainfo "$metainfo" "$root" || fail "the metainfo"
for validate in "validate --no-net $metainfo" "validate-tree --no-net $root"; do
  # shellcheck disable=SC2086
  appstreamcli $validate >"$work/appstream" 2>&1 \
    || fail "appstreamcli $validate fails:$(sed 's/^/\n  /' "$work/appstream")"
  grep -E '^[EW]:' "$work/appstream" && fail "appstreamcli $validate finds errors or warnings"
done
# What `apt install` gives appstreamcli: the package's metainfo and desktop entry in their
# system folders, here only in a mount namespace of this command.
identifier=$(basename "$metainfo" .metainfo.xml)
unshare --mount sh -c 'mount --bind "$1/usr/share/metainfo" /usr/share/metainfo &&
  mount --bind "$1/usr/share/applications" /usr/share/applications &&
  appstreamcli get "$2" --cachepath "$3/appstream-cache" &&
  appstreamcli what-provides mediatype application/x-vellmark-area-map --cachepath "$3/appstream-cache"' \
  sh "$root" "$identifier" "$work" >"$work/appstream-get" 2>&1
[ "$(grep -c "^Identifier: $identifier \[desktop-application\]" "$work/appstream-get")" = 2 ] \
  || fail "appstreamcli does not find the installed metainfo by its id and media type:$(sed 's/^/\n  /' "$work/appstream-get")"
python3 "$here/check_package_files.py" mime "$root" || fail "the MIME type"
# "Open with" as a desktop sees it: the package's MIME type and desktop entry in data folders of
# their own, files named like area files and others, the type GIO gives each and the
# applications it offers for the area files' type.
share="$work/xdg/share"
mkdir -p "$share/mime/packages" "$share/applications" "$work/xdg/home" "$work/names"
cp "$root/usr/share/mime/packages/vellmark-area-editor.xml" "$share/mime/packages/"
cp "$root/usr/share/applications/vellmark-area-editor.desktop" "$share/applications/"
{ update-mime-database "$share/mime" && update-desktop-database "$share/applications"; } >"$work/databases" 2>&1 \
  || fail "MIME databases:$(sed 's/^/\n  /' "$work/databases")"
for name in M00.map M05.map M23.map M24.map M5.map m05.map M05.MAP route.map M05.map.bak; do
  head -c 64 /dev/urandom >"$work/names/$name"
  type=$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/xdg/home" \
         gio info -a standard::content-type "$work/names/$name" | sed -n 's/^ *standard::content-type: //p')
  case $name in M00.map | M05.map | M23.map) wanted=yes ;; *) wanted=no ;; esac
  if [ "$wanted" = yes ] && [ "$type" != application/x-vellmark-area-map ]; then
    fail "GIO takes $name for $type, not for an area file"
  elif [ "$wanted" = no ] && [ "$type" = application/x-vellmark-area-map ]; then
    fail "GIO takes $name for an area file"
  fi
done
# (GIO offers only applications whose program it finds.)
PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/xdg/home" \
  gio mime application/x-vellmark-area-map >"$work/open-with" 2>&1
grep -q "^Registered applications:" "$work/open-with" && grep -A1 "^Registered applications:" "$work/open-with" \
  | grep -q "vellmark-area-editor.desktop" || fail "\"Open with\" does not offer the editor for area files:$(sed 's/^/\n  /' "$work/open-with")"
for program in $programs; do
  man -l --warnings "$root/usr/share/man/man1/$program.1.gz" 2>"$work/man-warnings" >/dev/null \
    || fail "man cannot show the manual page of $program"
  [ -s "$work/man-warnings" ] && fail "the manual page of $program has warnings:$(sed 's/^/\n  /' "$work/man-warnings")"
done
if echo "$programs" | grep -qx vellmark-area; then
  out=$("$root/usr/bin/vellmark-area" --version 2>&1) || fail "the unpacked vellmark-area --version exits with $?"
  [[ "$out" == *"$version"* ]] || fail "vellmark-area --version prints '$out', not the version $version"
fi

# ---- the .zip -----------------------------------------------------------------------------
log "contents of $(basename "$zip")"
folder="vellmark-area-editor-$version-win64"
unzip -Z1 "$zip" | grep -v '/$' | sort >"$work/zip-files"
{
  for program in $programs; do echo "$folder/$program.exe"; done
  echo "$folder/README.txt"
  echo "$folder/how-to-start.txt"
  echo "$folder/licences.txt"
} | sort >"$work/zip-expected"
diff "$work/zip-expected" "$work/zip-files" >"$work/zip-diff" \
  || fail "the .zip's files differ from the expected list (< missing, > unexpected):$(sed 's/^/\n  /' "$work/zip-diff")"
unzip -q "$zip" -d "$work/zip"
windows="$work/zip/$folder"
for program in $programs; do
  exe="$windows/$program.exe"
  [ -f "$exe" ] || continue
  python3 "$here/check_package_files.py" version "$exe" "$version" "$program" || fail "version resource of $program.exe"
  python3 "$here/check_package_files.py" manifest "$exe" "$program" || fail "manifest of $program.exe"
  # Static: only the system's DLLs, no C++ runtime beside the program.
  x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}' >"$work/dlls"
  grep -Eiv '^(kernel32|user32|gdi32|msimg32|winmm|shell32|advapi32|msvcrt|api-ms-win-[a-z0-9-]+)\.dll$' "$work/dlls" \
    >"$work/foreign-dlls" && fail "$program.exe needs DLLs that do not come with Windows: $(tr '\n' ' ' <"$work/foreign-dlls")"
done
for text in README.txt how-to-start.txt; do
  python3 "$here/check_package_files.py" windows-text "$windows/$text" || fail "$text"
done
python3 "$here/check_package_files.py" licences "$windows/licences.txt" "$docs/copyright" || fail "licences.txt"
grep -q "$version" "$windows/how-to-start.txt" || fail "how-to-start.txt does not name the version $version"

# ---- the programs, unpacked, on a display ---------------------------------------------------
start_display || { fail "no display"; exit 1; }
make_display_wineprefix || { fail "no Wine prefix"; exit 1; }
lit=$(python3 "$top/tests/gui/check_smoke.py" bmppixel "$top/resources/skin_2001.bmp" 5 10)
maps="$work/Mapy Čech"
mkdir -p "$maps"
"$make_demo" "$maps" >/dev/null || fail "make_demo"
export LC_ALL=C.UTF-8
# The native editor keeps the folder it loaded a map from here, not in the user's own settings.
export XDG_CONFIG_HOME="$work/config"

# Waits up to 20 s for program $1 (a pid) to end; sets exit_code to its exit code, or to
# nothing while it still runs.
exit_code=""
wait_exit() {
  exit_code=""
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; exit_code=$?; return; }
    sleep 0.2
  done
}

# Starts $2... from the root folder (so only the argument can lead it to the maps), loads the
# chosen map with "Potvrdit" and closes the window. $1: label.
open_on_maps() {
  local label=$1; shift
  (cd / && exec "$@" >"$work/$label.out" 2>&1) &
  local pid=$! win
  if ! win=$(wait_window "$title"); then
    fail "$label: no window titled '$title'"; kill "$pid" 2>/dev/null; return
  fi
  xdotool windowactivate --sync "$win" 2>/dev/null; sleep 0.5
  xdotool mousemove --window "$win" 160 680 click 1
  # The brush buttons appear only once a map has loaded, the first brush lit.
  wait_pixel "$win" 685 20 "$lit" || fail "$label: map 1 did not load from the folder given"
  has_window "Editor" && fail "$label: a message box came up$(sed 's/^/\n  /' "$work/$label.out")"
  wmctrl -c "$title"
  wait_exit "$pid"
  [ "$exit_code" = 0 ] || { fail "$label: exit code '${exit_code:-none, still running}' after the close box"; kill -9 "$pid" 2>/dev/null; }
  log "$label: opened on the map folder and closed"
}

# Starts $2... on a folder that does not exist: a message box titled "Editor", then exit code 1.
refuse_missing_folder() {
  local label=$1; shift
  (cd / && exec "$@" >"$work/$label-missing.out" 2>&1) &
  local pid=$! box
  if box=$(wait_window "Editor"); then
    # Answered as a person does: a real key press into the active box (a synthetic one sent to
    # a window would stay with Wine and close its next box the moment it opens).
    xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.3
    xdotool key Return 2>/dev/null
  else
    fail "$label: no message box titled 'Editor' for a missing folder"
  fi
  wait_exit "$pid"
  [ "$exit_code" = 1 ] || { fail "$label: exit code '${exit_code:-none, still running}' for a missing folder, not 1"; kill -9 "$pid" 2>/dev/null; }
  has_window "$title" && fail "$label: the editor's window opened for a missing folder"
  log "$label: refused the missing folder"
}

open_on_maps deb "$root/usr/bin/vellmark-area-editor" "$maps"

# The README's recipe for a menu entry of one's own, run as written there (its paths moved into
# the unpacked package and a home folder here), then started as a desktop starts it.
recipe_home="$work/recipe-home"
mkdir -p "$recipe_home"
awk '/^      mkdir -p ~\/.local\/share\/applications$/ {on = 1} on && /^$/ {exit} on {print substr($0, 7)}' \
  "$top/README.md" >"$work/recipe.sh"
grep -q 'vellmark-my-maps.desktop' "$work/recipe.sh" || fail "the README's menu-entry recipe was not found"
sed -i -e "s|/usr/share/applications/|$root/usr/share/applications/|" -e "s|/home/you/Vellmark/maps|$maps|" \
  "$work/recipe.sh"
HOME=$recipe_home bash -e "$work/recipe.sh" 2>"$work/recipe.out" || fail "the menu-entry recipe fails:$(sed 's/^/\n  /' "$work/recipe.out")"
own="$recipe_home/.local/share/applications/vellmark-my-maps.desktop"
desktop-file-validate "$own" >"$work/recipe-validate" 2>&1 \
  || fail "the recipe's menu entry does not validate:$(sed 's/^/\n  /' "$work/recipe-validate")"
[ "$(grep '^Name' "$own")" = "Name=Vellmark - my maps" ] \
  || fail "the recipe's menu entry has other names than its own: $(grep '^Name' "$own" | tr '\n' ' ')"
grep -q '^MimeType=' "$own" && fail "the recipe's menu entry still claims the area files"
grep -q '^Exec=.*%' "$own" && fail "the recipe's menu entry still takes a file: $(grep '^Exec=' "$own")"
open_on_maps menu-entry env PATH="$root/usr/bin:$PATH" HOME="$recipe_home" gio launch "$own"
refuse_missing_folder deb "$root/usr/bin/vellmark-area-editor" "$work/missing"

# Wine's menu builder stays off: the installer's shortcut must not reach this system's menus.
export WINEPREFIX=$display_wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
open_on_maps zip wine "$windows/vellmark-area-editor.exe" "$(winepath -w "$maps")"
refuse_missing_folder zip wine "$windows/vellmark-area-editor.exe" "$(winepath -w "$work/missing")"

# ---- the installer, under Wine ---------------------------------------------------------------
python3 "$here/check_package_files.py" version "$setup" "$version" "vellmark-area-editor-$version-setup" \
  || fail "version resource of the installer"
source "$here/installer.sh"
install_and_uninstall AllUsers
install_and_uninstall AllUsers /AddToPath
install_and_uninstall CurrentUser /AddToPath
path_left_alone
installer_language cs_CZ.UTF-8 "Instalace $title"
installer_language C.UTF-8 "$title Setup"

log "finished with $failures failure(s)"
[ "$failures" -eq 0 ]
