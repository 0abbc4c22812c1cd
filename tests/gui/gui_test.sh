# What every GUI test script does around its own checks, sourced by them (after they have read
# their arguments; it sources display.sh in turn):
#   gui_test_begin [OPTIONS] TAG SECONDS
#       makes the work folder $work, the log and fail functions that print "[TAG Ns] ..." and
#       "[TAG] FAIL: ...", the clean-up on exit, a time limit of SECONDS (0: none), and starts
#       the display. Options: --wine also makes the Wine prefix $wineprefix; --no-clock prints
#       log lines as "[TAG] ..."; --work NAME names the work folder /tmp/NAME.XXXXXX.
#   gui_test_end [GLOB...]
#       on failures, keeps the work files matching the globs (say '*.out') in build/smoke-failure;
#       prints the count of failures and returns whether there were none. The script's last line.
# The clean-up ends the processes in $pids, then the display, and removes $work; a script with
# more to end defines gui_test_extra_cleanup, which runs first.
# Also here: the main window's title $title, main_window, answer_box and answer_no for the
# editor's message boxes, scenario_both, wait_program_end and forget_recovery_copies.

# shellcheck disable=SC2154  # label, pid, native_bin and windows_exe are the script's
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
title="Vellmark - Area Editor"
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck disable=SC2034  # the scripts run the Windows program in it
wineprefix=$display_wineprefix
pids=()
failures=0
started=$(date +%s)
gui_test_tag=""
gui_test_clock=1

log() {
  if [ "$gui_test_clock" = 1 ]; then
    echo "[$gui_test_tag $(($(date +%s) - started))s] $*"
  else
    echo "[$gui_test_tag] $*"
  fi
}
fail() { echo "[$gui_test_tag] FAIL: $*"; failures=$((failures + 1)); }

gui_test_cleanup() {
  declare -F gui_test_extra_cleanup >/dev/null && gui_test_extra_cleanup
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  stop_display
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$work"
}

gui_test_begin() {
  local wine=0 work_name=""
  while [ "$#" -gt 2 ]; do
    case "$1" in
      --wine) wine=1 ;;
      --no-clock) gui_test_clock=0 ;;
      --work) work_name=$2; shift ;;
      *) echo "gui_test_begin: unknown option $1" >&2; exit 2 ;;
    esac
    shift
  done
  gui_test_tag=$1
  local seconds=$2
  work=$(mktemp -d "/tmp/${work_name:-vell-$1}.XXXXXX")
  trap gui_test_cleanup EXIT
  # The native program's settings and state (the last folder, recovery copies) in the run's own
  # folder, never the user's: nothing left by another run is taken, and nothing of this one stays.
  export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
  # The whole run stops by itself even when a program hangs. The sleep ends with the limit, so
  # that nothing holds the script's output open once it has ended.
  if [ "$seconds" -gt 0 ]; then
    ( trap 'kill "$timer" 2>/dev/null; exit 0' TERM
      sleep "$seconds" & timer=$!
      wait "$timer" && { echo "[$gui_test_tag] FAIL: time limit reached"; kill -TERM $$; } ) &
    pids+=($!)
  fi
  start_display || { echo "[$gui_test_tag] FAIL: no display"; exit 1; }
  if [ "$wine" = 1 ]; then
    make_display_wineprefix || { echo "[$gui_test_tag] FAIL: no Wine prefix"; exit 1; }
  fi
}

gui_test_end() {
  # Keep the program output (and what else the script names) of a failed run for a look afterwards.
  if [ "$failures" -ne 0 ] && [ "$#" -gt 0 ]; then
    local keep=()
    # shellcheck disable=SC2206  # the globs are meant to match
    for glob in "$@"; do keep+=("$work"/$glob); done
    mkdir -p "$top/build/smoke-failure" && cp "${keep[@]}" "$top/build/smoke-failure/" 2>/dev/null
  fi
  log "finished with $failures failure(s)"
  [ "$failures" -eq 0 ]
}

# The editor's main window, whatever its title says of the map.
main_window() { wmctrl -l | awk -v t="$title" 'index($0, t) {print $1; exit}'; }

# Answers the message box titled "Editor" with the keys $@, as a user does: the box activated
# first, then the keys; returns whether it closed within 3 s (1 also when none came).
answer_box() {
  local box
  box=$(wait_window "Editor") || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.3
  xdotool key "$@"
  sleep 0.5; wait_idle
  for _ in $(seq 30); do has_window "Editor" || return 0; sleep 0.1; done
  return 1
}

# Answers "No" in the message box window $1 (without it: the box titled "Editor", once it comes)
# as a user would: a Windows message box takes the key of its button's underlined letter; the
# native program's box is clicked on its middle button of three, which is "No". Needs $label.
answer_no() {
  local box=${1:-} geometry width height
  [ -n "$box" ] || box=$(wait_window "Editor") || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.3
  if [ "$label" = windows ]; then
    xdotool key n
  else
    geometry=$(xwininfo -id "$box" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    read -r width height <<<"$geometry"
    xdotool mousemove --window "$box" $((width / 2)) $((height - 22)) click 1
  fi
  sleep 0.5; wait_idle
}

# Runs the script's scenario LABEL COMMAND... with each program: the native binary
# $native_bin, then the Windows exe $windows_exe under Wine in $wineprefix.
scenario_both() {
  scenario native "$native_bin"
  WINEPREFIX=$wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" scenario windows wine "$windows_exe"
}

# Waits up to 10 s for the program $pid to end; fails and kills it when it does not.
wait_program_end() {
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && { fail "$label: the program did not end"; kill -9 "$pid"; }
  return 0
}

# No recovery copies left from an earlier run of the program $label: the user's folder as on a
# new machine.
forget_recovery_copies() {
  if [ "$label" = windows ]; then
    rm -rf "$wineprefix"/drive_c/users/*/AppData/Local/vellmark-area-editor
  else
    rm -rf "$XDG_STATE_HOME/vellmark-area-editor"
  fi
}
