# The GUI tests' display, sourced by the scripts that drive real windows: an Xvfb screen with
# the openbox window manager (title bars, close boxes, activation), a Wine prefix that opens
# real windows on it, and finding windows and reading their pixels.
#   start_display            starts Xvfb and openbox and exports DISPLAY; their ids go to display_pids
#   make_display_wineprefix  makes the Wine prefix $display_wineprefix once
#   stop_display             ends them and the prefix's Wine server
#   wait_window TITLE        prints the id of the top-level window titled exactly TITLE
#   has_window TITLE         whether such a window is there now
#   pixel_at WIN X Y         the colour of a client pixel, as "r,g,b"
#   wait_idle                waits until $program_pid has handled its input (0.3 s without one)
#   click WIN X Y            moves to client point (X, Y) of WIN and clicks the left button
#   wait_pixel WIN X Y RGB   waits until that pixel has that colour
#   wait_pixel_not WIN X Y RGB  waits until it has another colour
#   kill_wine_program PATTERN   kills the Windows program's matching processes under this prefix
#   run_program_pid PATTERN     the newest matching process this run started
# Needs: $top (the repository).

display_pids=()
display_wineprefix="$top/build/wineprefix-x11"

start_display() {
  # A display no other server has (another test run on the machine): none holds its lock file.
  local number
  for _ in $(seq 100); do
    number=$((90 + RANDOM % 100))
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
  done
  export DISPLAY=":$number"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
  openbox >/dev/null 2>&1 &
  display_pids+=($!)
  sleep 1
}

make_display_wineprefix() {
  bash "$top/scripts/wine-prefix.sh" "$display_wineprefix" x11 \
    || { echo "could not make the Wine prefix $display_wineprefix (the lines above say why)" >&2; return 1; }
}

stop_display() {
  WINEPREFIX=$display_wineprefix wineserver -k 2>/dev/null
  for p in "${display_pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${display_pids[@]}"; do wait "$p" 2>/dev/null; done
  display_pids=()
}

# The ids of the top-level windows whose title is exactly $1, as the window manager lists them.
windows_titled() {
  wmctrl -l 2>/dev/null | awk -v t="$1" '{id=$1; $1=$2=$3=""; sub(/^ +/, ""); if ($0 == t) print id}'
}

has_window() { [ -n "$(windows_titled "$1")" ]; }

# Waits up to 30 s for a top-level window whose title is exactly $1; prints its id.
wait_window() {
  local id
  for _ in $(seq 150); do
    id=$(windows_titled "$1" | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# The colour of one client pixel of window $1, as "r,g,b".
pixel_at() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | awk 'NR==2{gsub(/[()]/,"",$2); print $2}' | cut -d, -f1-3
}

# Waits until client pixel ($2, $3) of window $1 has the colour $4 ("r,g,b"), as a user waits to
# see the effect of a click before the next one.
wait_pixel() {
  for _ in $(seq 100); do
    [ "$(pixel_at "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s until client pixel ($2, $3) of window $1 no longer has the colour $4.
wait_pixel_not() {
  for _ in $(seq 100); do
    [ "$(pixel_at "$1" "$2" "$3")" != "$4" ] && return 0
    sleep 0.1
  done
  return 1
}

# The program whose input wait_idle waits on; each script sets it once its program runs.
program_pid=""

# Waits until the program has handled its input: its CPU time stops growing for a while (three
# looks 0.1 s apart), at most 30 s.
wait_idle() {
  local last="" now quiet=0
  [ -n "${program_pid:-}" ] || { sleep 0.3; return; }
  for _ in $(seq 300); do
    now=$(awk '{print $14 + $15}' "/proc/$program_pid/stat" 2>/dev/null) || return 0
    if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    [ "$quiet" -ge 3 ] && return 0
    last=$now
    sleep 0.1
  done
}

# Clicks at client coordinates of window $1, as a person does: the pointer there, then the button.
click() {
  xdotool mousemove --window "$1" "$2" "$3"; wait_idle
  xdotool click 1; wait_idle
}

# Ends at once (SIGKILL) the Windows program's processes whose command line matches $1 and that
# run under this script's Wine prefix: never those of another test run on the same machine.
kill_wine_program() {
  local p
  for p in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$display_wineprefix" &&
      kill -9 "$p" 2>/dev/null
  done
  return 0
}

# The newest process of the programs this run started whose command line matches $1: told from
# another run's on the same machine by the state folder each run gives its programs.
run_program_pid() {
  local p newest=""
  for p in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "XDG_STATE_HOME=${XDG_STATE_HOME:-}" && newest=$p
  done
  [ -n "$newest" ] && echo "$newest"
}
