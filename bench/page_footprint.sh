#!/usr/bin/env bash
# Measures the main program hosting the settings page with the product's
# skin under Wine: what Korvex.exe holds once the page shows (private bytes,
# working set, GDI objects), and the time from InitialPageInfo to the painted
# page (page_start_time, median of the runs).
#
#   bench/page_footprint.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR is the Windows tree (default build/win) with these targets
# built: Setting Korvex KorvexHid Usbwarden korvex_skin KorvexMemoryProbe
# process_figures_probe page_start_time. RUNS defaults to 5. With
# PAGE_FOOTPRINT_SCREENSHOT set to a file name, a screenshot of the page is
# saved there (ImageMagick's import). The device service runs with the
# virtual keyboard so that the device counts as plugged. The prefix's data
# folder is set aside for the run and put back afterwards; the product
# folder stays registered as the device.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/win}" && pwd) || exit 2
runs=${2:-5}
dist=$build/dist
probe=$build/settings/tests/process_figures_probe.exe
finder=$build/mainframe/tests/KorvexMemoryProbe.exe
timer=$build/settings/tests/page_start_time.exe
for file in "$dist/Korvex.exe" "$dist/KorvexHid.exe" "$dist/Setting.dll" "$dist/Usbwarden.dll" "$probe" "$finder" "$timer"; do
  [ -f "$file" ] || { echo "page_footprint: $file is missing; build it first" >&2; exit 2; }
done

# shellcheck source=tools/wine-env.sh
source tools/wine-env.sh
# shellcheck source=tools/register-device.sh
source tools/register-device.sh
korvex_wine_up || exit 1
work=$(mktemp -d)
roaming="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"
[ -d "$roaming" ] || roaming=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' | head -1)
data="$roaming/Korvex"
saved=""
if [ -e "$data" ]; then
  saved="$roaming/Korvex.footprint-saved-$$"
  mv "$data" "$saved"
fi
service_pid=""
main_pid=""
finish() {
  [ -n "$main_pid" ] && kill "$main_pid" 2>/dev/null && wait "$main_pid" 2>/dev/null
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  rm -rf "$data"
  [ -n "$saved" ] && mv "$saved" "$data"
  rm -rf "$work"
  korvex_wine_down
}
trap finish EXIT

korvex_register_device "$dist" || exit 1
mkdir -p "$work/vkb"
KORVEX_KEYBOARD=virtual KORVEX_VKB_STATE_DIR=$(winepath -w "$work/vkb") KORVEX_VKB_PIPE="Korvex_VirtualKeyboard_footprint_$$" \
  wine "$dist/KorvexHid.exe" </dev/null >"$work/service.txt" 2>&1 &
service_pid=$!
plugged() { [ -f "$data/config.ini" ] && iconv -f UTF-16 -t UTF-8 "$data/config.ini" 2>/dev/null | grep -q '^Plug=1'; }
deadline=$((SECONDS + 30))
until plugged; do
  if [ $SECONDS -ge $deadline ]; then echo "page_footprint: the virtual keyboard was not plugged in" >&2; exit 1; fi
  sleep 0.2
done

wine "$dist/Korvex.exe" </dev/null >"$work/main.txt" 2>&1 &
main_pid=$!
# KorvexMemoryProbe names the process once the page shows; the page is
# measured once two readings a second apart agree on the GDI objects
# (painting is over).
shown=$(wine "$finder" Korvex 30000 | tr -d '\r') || { echo "page_footprint: the main window did not show" >&2; exit 1; }
process=${shown##*pid=}
previous=""
for _ in $(seq 1 20); do
  figures=$(wine "$probe" "$process" | tr -d '\r') || { echo "page_footprint: cannot read process $process" >&2; exit 1; }
  gdi=${figures#*gdi_objects=}
  [ "$gdi" = "$previous" ] && break
  previous=$gdi
  sleep 1
done
echo "Korvex.exe with the settings page: $figures"
if [ -n "${PAGE_FOOTPRINT_SCREENSHOT:-}" ]; then
  import -display "$DISPLAY" -window root "$PAGE_FOOTPRINT_SCREENSHOT" && echo "screenshot: $PAGE_FOOTPRINT_SCREENSHOT"
fi
kill "$main_pid" 2>/dev/null && wait "$main_pid" 2>/dev/null
main_pid=""

echo "InitialPageInfo to painted page, $runs runs:"
wine "$timer" "$runs" | tr -d '\r'
