#!/usr/bin/env bash
# Runs installer_e2e.py in a Wine prefix made fresh for it under the build
# tree (not the tests' shared prefix: setup must meet a machine that has never
# seen Korvex), on the display ctest gives or one of its own. The prefix is
# removed afterwards.
#   run_installer_e2e.sh PREFIX_DIR installer_e2e.py ARGS...
set -uo pipefail
prefix_dir=$(realpath -m "$1")  # Wine takes only an absolute prefix path
shift
root=$(cd "$(dirname "$0")/../.." && pwd)

rm -rf "$prefix_dir"
export WINEPREFIX=$prefix_dir/prefix
# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
korvex_wine_up || exit 1
python3 "$@"
status=$?
korvex_wine_down
rm -rf "$prefix_dir"
exit $status
