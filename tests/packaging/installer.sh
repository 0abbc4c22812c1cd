# The Windows installer's checks under Wine, sourced by check_packages.sh, whose variables
# ($setup, $windows, $programs, $maps, $version, $title, $work, $here, WINEPREFIX) and helpers
# (log, fail, open_on_maps, wait_window) they use.
#   install_and_uninstall AllUsers|CurrentUser [/AddToPath]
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

# One registry value ($2; empty for the key's default value) of key $1; fails when it is not there.
reg_value() {
  local out
  if [ -z "$2" ]; then
    out=$(wine reg query "$1" /ve 2>/dev/null) || return 1
  else
    out=$(wine reg query "$1" /v "$2" 2>/dev/null) || return 1
  fi
  out=$(tr -d '\r' <<<"$out" | grep -E '^    .*    REG_[A-Z_]+' | head -n 1)
  [ -n "$out" ] || return 1
  sed -E 's/^    .*    REG_[A-Z_]+    ?//' <<<"$out"
}

# What another program made of .map files under HKLM or HKCU ($1) before the editor came: its
# type is the default and in the "Open with" list; and a PATH of the user's. The editor's install
# and uninstall must leave all of it.
plant_other_program() {
  local classes="$1\Software\Classes"
  wine reg add "$classes\.map" /ve /d OtherApp.map /f >/dev/null 2>&1
  wine reg add "$classes\.map\OpenWithProgids" /v OtherApp.map /d "" /f >/dev/null 2>&1
  wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\tools' /f >/dev/null 2>&1
}

remove_other_program() {
  wine reg delete "$1\Software\Classes\.map" /f >/dev/null 2>&1
  wine reg delete 'HKCU\Environment' /v Path /f >/dev/null 2>&1
}

# "Open with" after the install ($3 = installed) or after the uninstall: the editor in the
# extension's list and among its applications, the other program's entries untouched; the PATH
# (of type $5) exactly the text of $work/$1-path-$3.
check_registrations() {
  local label=$1 hive=$2 state=$3 folder=$4 path_type=$5
  local classes="$hive\Software\Classes" command="\"$folder\\vellmark-area-editor.exe\" \"%1\""
  [ "$(reg_value "$classes\.map" "")" = OtherApp.map ] || fail "$label ($state): .map's default program changed"
  reg_value "$classes\.map\OpenWithProgids" OtherApp.map >/dev/null \
    || fail "$label ($state): the other program left .map's \"Open with\" list"
  if [ "$state" = installed ]; then
    reg_value "$classes\.map\OpenWithProgids" VellmarkAreaEditor.AreaMap >/dev/null \
      || fail "$label: the editor's type is not in .map's \"Open with\" list"
    [ "$(reg_value "$classes\VellmarkAreaEditor.AreaMap\shell\open\command" "")" = "$command" ] \
      || fail "$label: the editor's type opens with '$(reg_value "$classes\VellmarkAreaEditor.AreaMap\shell\open\command" "")'"
    reg_value "$classes\Applications\vellmark-area-editor.exe\SupportedTypes" .map >/dev/null \
      || fail "$label: the editor's application entry does not list .map"
    [ "$(reg_value "$classes\Applications\vellmark-area-editor.exe\shell\open\command" "")" = "$command" ] \
      || fail "$label: the editor's application entry opens with something else"
  else
    reg_value "$classes\.map\OpenWithProgids" VellmarkAreaEditor.AreaMap >/dev/null \
      && fail "$label: the editor's type is still in .map's \"Open with\" list"
    wine reg query "$classes\VellmarkAreaEditor.AreaMap" >/dev/null 2>&1 && fail "$label: the editor's type is still there"
    wine reg query "$classes\Applications\vellmark-area-editor.exe" >/dev/null 2>&1 \
      && fail "$label: the editor's application entry is still there"
  fi
  check_path "$label ($state)" "$(path_key_of "$hive")" "$path_type" "$work/$label-path-$state"
}

# The environment key whose PATH the install of hive $1 changes.
path_key_of() {
  if [ "$1" = HKLM ]; then
    echo 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
  else
    echo 'HKCU\Environment'
  fi
}

# PATH of key $2 is of type $3 and holds, byte for byte, the text of file $4.
check_path() {
  local label=$1 key=$2 type=$3 wanted=$4
  wine reg export "$key" "$(winepath -w "$work/path-export.reg")" /y >"$work/path-export.out" 2>&1 \
    || { fail "$label: reg export of $key:$(sed 's/^/\n  /' "$work/path-export.out")"; return; }
  python3 "$here/registry_value.py" check "$work/path-export.reg" Path "$type" "$wanted" >"$work/path-check" \
    || fail "$label: PATH is not what it should be ($(wc -m <"$wanted") characters):$(sed 's/^/\n  /' "$work/path-check")"
}

# Sets PATH of key $1 to type $2 and the text of file $3, byte for byte.
set_path() {
  if ! python3 "$here/registry_value.py" write "$1" Path "$2" "$3" "$work/path-import.reg" >"$work/path-import.out" 2>&1 \
    || ! wine reg import "$(winepath -w "$work/path-import.reg")" >>"$work/path-import.out" 2>&1; then
    fail "setting PATH of $1:$(sed 's/^/\n  /' "$work/path-import.out")"
  fi
}

# What a failed earlier run may have left in the prefix (it is kept between runs). The system's
# PATH is put back as it was before the first run of these checks (kept beside the prefix's own
# registry files, under a name that does not end in .reg).
system_path_saved="$WINEPREFIX/system-environment-before-checks.saved"
remove_leftovers() {
  local hive
  [ -f "$system_path_saved" ] \
    || wine reg export "$(path_key_of HKLM)" "$(winepath -w "$system_path_saved")" /y >/dev/null 2>&1
  wine reg import "$(winepath -w "$system_path_saved")" >/dev/null 2>&1 || fail "the system's PATH cannot be put back"
  for hive in HKLM HKCU; do wine reg delete "$hive\\$uninstall_key" /f >/dev/null 2>&1; done
  find "$drive_c" -depth \( -path "*/Start Menu/Programs/$title.lnk" -o -path "*/$install_folder_name" \) \
    -exec rm -rf {} + 2>/dev/null
}

install_and_uninstall() {
  local mode=$1 add_to_path=${2:-} hive=HKCU label="setup-$1"
  [ "$mode" = AllUsers ] && hive=HKLM
  [ -n "$add_to_path" ] && label="$label-path"
  remove_leftovers
  plant_other_program "$hive"
  # PATH before: the user's is the other program's, the system's the prefix's own (put back at
  # the end). With /AddToPath it is made several thousand characters long, as real
  # ones get (the installer's own strings stop at 1,024), the user's as REG_SZ, the system's
  # with the type it has.
  local path_key path_type=REG_EXPAND_SZ
  path_key=$(path_key_of "$hive")
  if [ "$hive" = HKLM ]; then
    path_type=$(python3 "$here/registry_value.py" text "$system_path_saved" Path "$work/$label-path-before") \
      || fail "$label: the system's PATH cannot be read: $path_type"
  else
    printf '%s' 'C:\tools' >"$work/$label-path-before"
  fi
  if [ -n "$add_to_path" ]; then
    python3 "$here/registry_value.py" lengthen "$work/$label-path-before"
    [ "$hive" = HKCU ] && path_type=REG_SZ
    set_path "$path_key" "$path_type" "$work/$label-path-before"
  fi
  check_path "$label (before)" "$path_key" "$path_type" "$work/$label-path-before"
  prefix_state >"$work/$label-before"

  # shellcheck disable=SC2086
  wine "$(winepath -w "$setup")" /S "/$mode" $add_to_path >"$work/$label.out" 2>&1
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

  # PATH: the program folder at its end with /AddToPath, otherwise as it was.
  if [ -n "$add_to_path" ]; then
    printf '%s;%s' "$(cat "$work/$label-path-before")" "$folder" >"$work/$label-path-installed"
  else
    cp "$work/$label-path-before" "$work/$label-path-installed"
  fi
  check_registrations "$label" "$hive" installed "$folder" "$path_type"

  if [ "$mode" = AllUsers ]; then
    open_on_maps "$label" wine "$folder\\vellmark-area-editor.exe" "$(winepath -w "$maps")"
  fi

  # A map kept in the program's folder outlives the uninstall, and so does the folder then.
  cp "$maps/M05.map" "$unix_folder/M05.map"
  # PATH changed since the install, before and after the program's entry: the uninstall takes
  # away exactly that entry and leaves the others.
  printf '%s' "$(cat "$work/$label-path-before")" >"$work/$label-path-uninstalled"
  if [ -n "$add_to_path" ]; then
    printf 'C:\\First;%s;C:\\Added Later' "$(cat "$work/$label-path-installed")" >"$work/$label-path-changed"
    set_path "$path_key" "$path_type" "$work/$label-path-changed"
    printf 'C:\\First;%s;C:\\Added Later' "$(cat "$work/$label-path-before")" >"$work/$label-path-uninstalled"
  fi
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
  check_registrations "$label" "$hive" uninstalled "$folder" "$path_type"
  remove_other_program "$hive"
  if [ "$hive" = HKLM ]; then
    wine reg import "$(winepath -w "$system_path_saved")" >/dev/null 2>&1
  fi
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

# A PATH the installer cannot take for text (here a binary value): the install with /AddToPath
# still succeeds, PATH stays as it was, byte for byte, through the install and the uninstall, and
# the uninstall entry does not claim that the folder was added.
path_left_alone() {
  local label=setup-path-left-alone key='HKCU\Environment' code entry folder
  remove_leftovers
  printf '%s' 'C:\tools;%USERPROFILE%\bin' >"$work/$label-path"
  set_path "$key" REG_BINARY "$work/$label-path"
  wine "$(winepath -w "$setup")" /S /CurrentUser /AddToPath >"$work/$label.out" 2>&1
  code=$?
  wineserver -w
  [ "$code" = 0 ] || fail "$label: the silent install exits with $code$(sed 's/^/\n  /' "$work/$label.out")"
  check_path "$label (installed)" "$key" REG_BINARY "$work/$label-path"
  entry=$(uninstall_entry HKCU)
  folder=$(entry_value "$entry" InstallLocation)
  [ -n "$folder" ] || { fail "$label: no uninstall entry"; return; }
  [ -z "$(entry_value "$entry" AddedToPath)" ] || fail "$label: the uninstall entry says the folder was added to PATH"
  wine "$folder\\Uninstall.exe" /CurrentUser /S >"$work/$label-uninstall.out" 2>&1
  code=$?
  wineserver -w
  [ "$code" = 0 ] || fail "$label: the silent uninstall exits with $code"
  check_path "$label (uninstalled)" "$key" REG_BINARY "$work/$label-path"
  wine reg delete "$key" /v Path /f >/dev/null 2>&1
  log "$label: a PATH that is no text left as it was"
}
