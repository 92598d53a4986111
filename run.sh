#!/usr/bin/env bash
# Builds the suite for Windows and runs it under Wine with the virtual
# keyboard: the device service KorvexHid.exe and the main program Korvex.exe
# with its settings page.
#   ./run.sh                      build (cmake --preset windows) and run
#   ./run.sh --build-dir DIR      build into DIR instead of the preset's tree
# On the user's $DISPLAY the suite runs until the main window is closed and
# keeps its settings in the private prefix build/wine-prefix (or $WINEPREFIX).
# Without a display it runs on an Xvfb of its own and takes a short scripted
# tour that saves screenshots in build/screenshots. Ends everything it started.
set -uo pipefail
cd "$(dirname "$0")"
KORVEX_ROOT=$(pwd)

build_dir=""
if [ "${1:-}" = "--build-dir" ] && [ -n "${2:-}" ]; then
  build_dir=$2
elif [ $# -ne 0 ]; then
  sed -n '2,10p' "$0" >&2
  exit 2
fi

./tools/deps.sh || { echo "run.sh: installing dependencies failed" >&2; exit 1; }

# Only what the suite needs to run (the korvex_suite target: programs,
# libraries, skin and helper programs), not the tests.
echo "=== building the Windows tree ==="
if [ -z "$build_dir" ]; then
  cmake --preset windows >/dev/null && cmake --build --preset windows --target korvex_suite || exit 1
  build_dir=build/win
else
  cmake -S . -B "$build_dir" -G Ninja --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build_dir" --target korvex_suite || exit 1
fi
build_dir=$(cd "$build_dir" && pwd)

echo "=== starting Wine ==="
user_display=0
if [ -n "${DISPLAY:-}" ] && [ "${KORVEX_OWN_DISPLAY:-}" != 1 ]; then user_display=1; fi
# shellcheck source=tools/wine-env.sh
source tools/wine-env.sh
# A wineserver already serving the prefix belongs to someone else's session.
server_was_running=0
if [ -d "$WINEPREFIX" ] && wineserver -k0 2>/dev/null; then server_was_running=1; fi
korvex_wine_up || exit 1

finish() {
  if [ "$server_was_running" = 1 ]; then
    # Someone else's Wine session: leave its server running, end only our display.
    if [ -n "$_korvex_xvfb_pid" ]; then kill "$_korvex_xvfb_pid" 2>/dev/null; wait "$_korvex_xvfb_pid" 2>/dev/null; fi
  else
    korvex_wine_down
  fi
}
trap finish EXIT

for window in Korvex_Hid Korvex; do
  if wine "$build_dir/e2e-helpers/KorvexPost.exe" wait "$window" 0; then
    echo "run.sh: the suite is already running in $WINEPREFIX (window \"$window\"); end it first" >&2
    exit 1
  fi
done

if [ "$user_display" = 1 ]; then
  echo "=== the Korvex suite on display $DISPLAY ==="
  python3 tools/suite_demo.py --dist "$build_dir/dist" --helpers "$build_dir/e2e-helpers" --user
else
  echo "=== a tour of the Korvex suite (display $DISPLAY of its own) ==="
  python3 tools/suite_demo.py --dist "$build_dir/dist" --helpers "$build_dir/e2e-helpers" \
    --tour "$KORVEX_ROOT/build/screenshots"
fi
