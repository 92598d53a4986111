# Sourced by test.sh, run.sh and the e2e tests: a private Wine prefix under
# build/, an X display of our own when none is given (or always, with
# KORVEX_OWN_DISPLAY=1), and start and stop of the wineserver and Xvfb by
# their own process ids.
#
#   source tools/wine-env.sh
#   korvex_wine_up       # prefix booted (once), wineserver and display running
#   wine some.exe
#   korvex_wine_down     # ends only what korvex_wine_up started
#
# Tests that each need a prefix and a display to themselves can run side by
# side in sessions (see korvex_wine_sessions_up below).

KORVEX_ROOT=${KORVEX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$KORVEX_ROOT/build/wine-prefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}

_korvex_xvfb_pid=""

korvex_wine_up() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ -z "${DISPLAY:-}" ] || [ "${KORVEX_OWN_DISPLAY:-}" = 1 ]; then
    local n
    for n in $(seq 91 140); do
      if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then break; fi
    done
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    _korvex_xvfb_pid=$!
    export DISPLAY=":$n"
    local deadline=$((SECONDS + 20))
    until [ -e "/tmp/.X11-unix/X$n" ]; do
      if [ $SECONDS -ge $deadline ] || ! kill -0 "$_korvex_xvfb_pid" 2>/dev/null; then
        echo "wine-env: Xvfb :$n did not start" >&2
        return 1
      fi
      sleep 0.1
    done
  fi
  if [ ! -f "$WINEPREFIX/.korvex-booted" ]; then
    echo "wine-env: booting a private prefix in $WINEPREFIX" >&2
    # Only a prefix that booted and took our setting is remembered as booted;
    # a failed boot is reported and tried again by the next caller.
    local boot_log="$(dirname "$WINEPREFIX")/wineboot.log"
    if ! wineboot -i </dev/null >"$boot_log" 2>&1; then
      echo "wine-env: wineboot failed in $WINEPREFIX (see $boot_log)" >&2
      korvex_wine_down
      return 1
    fi
    # Without a window manager, hiding a top-level window blocks for 2 s
    # unless Wine manages focus itself.
    if ! wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$boot_log" 2>&1; then
      echo "wine-env: cannot set up the prefix $WINEPREFIX (see $boot_log)" >&2
      korvex_wine_down
      return 1
    fi
    wineserver -w </dev/null >/dev/null 2>&1
    touch "$WINEPREFIX/.korvex-booted"
  fi
  "$KORVEX_ROOT/tools/wine-fonts.sh" </dev/null >/dev/null 2>&1 || echo "wine-env: font set-up failed" >&2
  # The persistent server must not hold our standard streams: a caller reading
  # our output through a pipe would otherwise wait for it forever.
  wineserver -p </dev/null >/dev/null 2>&1
  # The first program of a session starts Wine's own services (services.exe
  # and friends), which live on and inherit that program's streams. Start them
  # here, on null streams, so no test's output pipe stays open behind it.
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

korvex_wine_down() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "$_korvex_xvfb_pid" ]; then
    kill "$_korvex_xvfb_pid" 2>/dev/null || true
    wait "$_korvex_xvfb_pid" 2>/dev/null || true
    _korvex_xvfb_pid=""
  fi
}

# Sessions side by side, for tests that each need a Wine prefix and a display
# of their own (the end-to-end tests: one service per logon, the user's data
# folder, real pointer input). Session 1 is the one korvex_wine_up set up;
# session N > 1 has the prefix $WINEPREFIX-N and an Xvfb of its own. Exports
# KORVEX_WINE_SESSION_<N>_PREFIX and KORVEX_WINE_SESSION_<N>_DISPLAY and
# writes a ctest resource file that offers the sessions as the resource
# "wine_session"; the e2e harness runs in the session ctest gives its test.
#
#   korvex_wine_up && korvex_wine_sessions_up COUNT build/wine-sessions.json
#   ctest --preset windows-e2e -j COUNT   # reads the sessions from that file
#   korvex_wine_sessions_down; korvex_wine_down

_korvex_extra_sessions=()  # "prefix xvfb-pid" of each session N > 1

korvex_wine_sessions_up() {
  local count=$1 sessions_file=$2 n entries
  export KORVEX_WINE_SESSION_1_PREFIX=$WINEPREFIX KORVEX_WINE_SESSION_1_DISPLAY=$DISPLAY
  entries='{"id": "1", "slots": 1}'
  for ((n = 2; n <= count; n++)); do
    local started
    # A subshell, so this session's prefix, display and Xvfb process id do
    # not replace session 1's.
    started=$(
      export WINEPREFIX="$KORVEX_WINE_SESSION_1_PREFIX-$n" KORVEX_OWN_DISPLAY=1
      korvex_wine_up >&2 || exit 1
      echo "$DISPLAY $_korvex_xvfb_pid"
    ) || { korvex_wine_sessions_down; return 1; }
    _korvex_extra_sessions+=("$KORVEX_WINE_SESSION_1_PREFIX-$n ${started#* }")
    export "KORVEX_WINE_SESSION_${n}_PREFIX=$KORVEX_WINE_SESSION_1_PREFIX-$n"
    export "KORVEX_WINE_SESSION_${n}_DISPLAY=${started% *}"
    entries+=", {\"id\": \"$n\", \"slots\": 1}"
  done
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine_session": [%s]}]}\n' "$entries" >"$sessions_file"
}

korvex_wine_sessions_down() {
  local entry prefix pid deadline
  for entry in "${_korvex_extra_sessions[@]}"; do
    prefix=${entry% *} pid=${entry#* }
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1 || true
    # The Xvfb was started by a subshell that has ended: not ours to wait
    # for, so wait until its process id is gone.
    kill "$pid" 2>/dev/null || true
    deadline=$((SECONDS + 10))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  done
  _korvex_extra_sessions=()
}
