# The Windows installer's checks under Wine, sourced by check_packages.sh, whose variables
# ($setup, $windows, $programs, $maps, $version, $title, $work, $here, WINEPREFIX) and helpers
# (log, fail, open_on_maps, wait_window) they use.
#   install_and_uninstall AllUsers|CurrentUser
#   installer_language LANG TITLE    the installer started with LANG shows a window titled TITLE

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellmark Area Editor'
install_folder_name="Vellmark Area Editor"
drive_c="$WINEPREFIX/drive_c"

# The prefix as a list: every file and folder of drive C: (but the copy of itself that an NSIS
# uninstaller leaves in the user's Temp folder, as on Windows, for the next restart), then how
# many registry lines name the editor. Waits until the prefix's Wine processes have ended.
prefix_state() {
  wineserver -w
  {
    (cd "$drive_c" && find . -path './users/*/Temp/~nsu*' -prune -o -print)
    echo "registry lines naming the editor: $(cat "$WINEPREFIX"/*.reg | grep -ci vellmark)"
  } | sort
}

# The values of the uninstall entry under HKLM or HKCU ($1), one NAME=VALUE line each.
uninstall_entry() {
  wine reg query "$1\\$uninstall_key" 2>/dev/null | tr -d '\r' \
    | sed -n 's/^    \([A-Za-z]*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p'
}

entry_value() { sed -n "s/^$2=//p" <<<"$1"; }

# What a failed earlier run may have left in the prefix (it is kept between runs).
remove_leftovers() {
  local hive
  for hive in HKLM HKCU; do wine reg delete "$hive\\$uninstall_key" /f >/dev/null 2>&1; done
  find "$drive_c" -depth \( -path "*/Start Menu/Programs/$title.lnk" -o -path "*/$install_folder_name" \) \
    -exec rm -rf {} + 2>/dev/null
}

install_and_uninstall() {
  local mode=$1 hive=HKCU label="setup-$1"
  [ "$mode" = AllUsers ] && hive=HKLM
  remove_leftovers
  prefix_state >"$work/$label-before"

  wine "$(winepath -w "$setup")" /S "/$mode" >"$work/$label.out" 2>&1
  local code=$?
  [ "$code" = 0 ] || fail "$label: the silent install exits with $code$(sed 's/^/\n  /' "$work/$label.out")"
  prefix_state >"$work/$label-installed"

  # The entry in the list of installed programs says where the editor went.
  local entry folder
  entry=$(uninstall_entry "$hive")
  folder=$(entry_value "$entry" InstallLocation)
  local wanted_folder="C:\\Program Files\\$install_folder_name"
  local start_menu="./ProgramData/Microsoft/Windows/Start Menu/Programs"
  if [ "$mode" = CurrentUser ]; then
    wanted_folder="C:\\users\\[^\\]+\\AppData\\Local\\Programs\\$install_folder_name"
    local user
    user=$(sed -n 's/^C:\\users\\\([^\\]*\)\\.*/\1/p' <<<"$folder")
    start_menu="./users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
  fi
  if ! [[ "$folder" =~ ^${wanted_folder//\\/\\\\}$ ]]; then
    fail "$label: installed into '$folder', not '$wanted_folder' (the entry: $entry)"
    return
  fi
  local -A wanted=([DisplayName]="$title" [DisplayVersion]="$version" [Publisher]="Vellmark Area Editor developers"
    [DisplayIcon]="$folder\\vellmark-area-editor.exe,0"
    [UninstallString]="\"$folder\\Uninstall.exe\" /$mode"
    [QuietUninstallString]="\"$folder\\Uninstall.exe\" /$mode /S")
  local name
  for name in "${!wanted[@]}"; do
    [ "$(entry_value "$entry" "$name")" = "${wanted[$name]}" ] \
      || fail "$label: the uninstall entry's $name is '$(entry_value "$entry" "$name")', not '${wanted[$name]}'"
  done

  # Exactly the folder with the programs and texts, and the shortcut, are new.
  local relative unix_folder
  relative=${folder#C:}
  relative=".${relative//\\//}"
  unix_folder="$drive_c/${relative#./}"
  {
    echo "$relative"
    for name in $programs; do echo "$relative/$name.exe"; done
    for name in README.txt how-to-start.txt licences.txt Uninstall.exe; do echo "$relative/$name"; done
    echo "$start_menu/$title.lnk"
  } | sort >"$work/$label-expected"
  # (For the current user the install also makes the per-user programs folder, a known folder
  # of Windows, which then stays.)
  local parent
  parent=$(dirname "$relative")
  comm -13 "$work/$label-before" "$work/$label-installed" | grep -vxF "$parent" \
    | grep -v '^registry lines' >"$work/$label-added"
  diff "$work/$label-expected" "$work/$label-added" >"$work/$label-diff" \
    || fail "$label: the install added other files than expected (< missing, > unexpected):$(sed 's/^/\n  /' "$work/$label-diff")"
  for name in $programs; do
    cmp -s "$unix_folder/$name.exe" "$windows/$name.exe" || fail "$label: the installed $name.exe is not the .zip's"
  done
  cmp -s "$unix_folder/licences.txt" "$windows/licences.txt" || fail "$label: the installed licences.txt is not the .zip's"
  python3 "$here/check_package_files.py" icon "$unix_folder/vellmark-area-editor.exe" || fail "$label: icon"
  python3 "$here/check_package_files.py" shortcut "$drive_c/${start_menu#./}/$title.lnk" \
    "$folder\\vellmark-area-editor.exe" || fail "$label: the Start menu shortcut"

  if [ "$mode" = AllUsers ]; then
    open_on_maps "$label" wine "$folder\\vellmark-area-editor.exe" "$(winepath -w "$maps")"
  fi

  # A map kept in the program's folder outlives the uninstall, and so does the folder then.
  cp "$maps/M05.map" "$unix_folder/M05.map"
  wine "$folder\\Uninstall.exe" "/$mode" /S >"$work/$label-uninstall.out" 2>&1
  code=$?
  [ "$code" = 0 ] || fail "$label: the silent uninstall exits with $code$(sed 's/^/\n  /' "$work/$label-uninstall.out")"
  prefix_state >/dev/null
  [ "$(ls -A "$unix_folder" 2>&1)" = M05.map ] \
    || fail "$label: after the uninstall the program's folder holds '$(ls -A "$unix_folder" 2>&1 | tr '\n' ' ')', not just the kept map"
  rm -f "$unix_folder/M05.map"
  rmdir "$unix_folder" 2>/dev/null
  prefix_state >"$work/$label-after"
  diff <(grep -vxF "$parent" "$work/$label-before") <(grep -vxF "$parent" "$work/$label-after") >"$work/$label-left" \
    || fail "$label: the uninstall left a trace (< gone, > left):$(sed 's/^/\n  /' "$work/$label-left")"
  [ -z "$(uninstall_entry "$hive")" ] || fail "$label: the uninstall entry is still there"
  log "$label: installed, checked and uninstalled"
}

installer_language() {
  local lang=$1 wanted=$2 pid
  LANG=$lang LC_ALL=$lang wine "$(winepath -w "$setup")" >/dev/null 2>&1 &
  pid=$!
  if wait_window "$wanted" >/dev/null; then
    log "installer in $lang: '$wanted'"
  else
    fail "installer in $lang: no window titled '$wanted' (windows: $(wmctrl -l | awk '{$1=$2=$3=""; sub(/^ +/, ""); print}' | tr '\n' ';'))"
  fi
  kill "$pid" 2>/dev/null
  wineserver -k
  wait "$pid" 2>/dev/null
}
