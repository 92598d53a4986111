#!/usr/bin/env bash
# Registers the product folder as the Korvex device, as an installer does:
# the machine-wide key HKLM\Software\Korvex\Korvex with the values Dll
# ("Setting.dll"), Name ("Korvex"), Path (the folder, as Windows names it),
# DeviceType ("Keyboard") and "Software Version" ("1.0"), plus the user's
# key HKCU\Software\Korvex, where the suite keeps the remembered device and
# the plug state. Works in the Wine prefix of $WINEPREFIX; run it after
# korvex_wine_up (tools/wine-env.sh).
#
#   tools/register-device.sh PRODUCT_FOLDER       register
#   tools/register-device.sh --unregister         remove the device's key
#
# Or source it and call korvex_register_device PRODUCT_FOLDER and
# korvex_unregister_device. Unregistering leaves the user's key and its
# values alone.

KORVEX_DEVICE_KEY='HKLM\Software\Korvex\Korvex'
KORVEX_USER_KEY='HKCU\Software\Korvex'

# Wine's reg, run from a folder that holds no reg.exe of its own. A failure
# is reported with reg's own words and exit status.
_korvex_reg() {
  local output status
  output=$(cd / && wine reg "$@" </dev/null 2>&1)
  status=$?
  if [ $status -ne 0 ]; then
    echo "register-device: reg $1 $2 ${*:3} ended with exit $status: ${output:-no message}" >&2
  fi
  return $status
}

korvex_register_device() {
  local folder=${1:-}
  if [ -z "$folder" ] || [ ! -d "$folder" ]; then
    echo "register-device: no product folder '$folder'" >&2
    return 2
  fi
  local absolute windows_folder
  absolute=$(cd "$folder" && pwd)
  # A Windows name is all winepath prints on success; anything else is its error.
  windows_folder=$(cd / && winepath -w "$absolute" 2>&1)
  if ! [[ $windows_folder =~ ^[A-Za-z]:\\ ]]; then
    echo "register-device: winepath could not name '$folder': ${windows_folder:-no message}" >&2
    return 1
  fi
  # One import writes every value: one Wine process instead of six.
  local values status
  values=$(mktemp --suffix=.reg)
  {
    printf '\xff\xfe'
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      "[${KORVEX_DEVICE_KEY/HKLM/HKEY_LOCAL_MACHINE}]" '"Dll"="Setting.dll"' '"Name"="Korvex"' \
      "\"Path\"=\"${windows_folder//\\/\\\\}\"" '"DeviceType"="Keyboard"' '"Software Version"="1.0"' '' \
      "[${KORVEX_USER_KEY/HKCU/HKEY_CURRENT_USER}]" '' | iconv -f UTF-8 -t UTF-16LE
  } >"$values"
  _korvex_reg import "$values"
  status=$?
  rm -f "$values"
  if [ $status -ne 0 ]; then
    echo "register-device: writing the registry failed" >&2
    return 1
  fi
}

korvex_unregister_device() {
  # Nothing to remove is not an error.
  _korvex_reg delete "$KORVEX_DEVICE_KEY" /f 2>/dev/null
  return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    --unregister) korvex_unregister_device ;;
    "" | -h | --help)
      sed -n '2,16p' "$0" >&2
      exit 2
      ;;
    *) korvex_register_device "$1" ;;
  esac
fi
