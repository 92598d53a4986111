#!/usr/bin/env bash
# Builds everything and runs every test:
#   ./test.sh            native unit tests, the same tests under ASan+UBSan,
#                        the tests of threaded code under ThreadSanitizer,
#                        fuzz targets over their seed corpora, and the Windows
#                        build's tests under Wine
#   ./test.sh native     only the native unit tests (also: asan, tsan, fuzz,
#                        windows)
# Installs what is missing first. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")"
KORVEX_ROOT=$(pwd)

./tools/deps.sh || { echo "test.sh: installing dependencies failed" >&2; exit 1; }

stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(native asan tsan fuzz windows)

failed=()
jobs=$(nproc)
# JUnit files of every ctest run, read by the closing summary.
results="$KORVEX_ROOT/build/test-results"
rm -rf "$results"
mkdir -p "$results"
# ctest keeps only 1 KiB of a test's output in its JUnit file unless told
# otherwise; the summary reads retries and skips from the whole output.
junit_output_size=(--test-output-size-passed 4194304 --test-output-size-failed 4194304)
# Every ctest run of this script: the preset, the JUnit file, the full output.
run_ctest() {  # preset junit-name [ctest arguments...]
  local preset=$1 junit=$2
  shift 2
  ctest --preset "$preset" "${junit_output_size[@]}" --output-junit "$results/$junit.xml" "$@"
}

run_native_like() {  # preset
  cmake --preset "$1" >/dev/null &&
  cmake --build --preset "$1" -j "$jobs" &&
  run_ctest "$1" "$1" -j "$jobs"
}

run_tsan() {
  cmake --preset tsan >/dev/null && cmake --build --preset tsan -j "$jobs" || return 1
  # ThreadSanitizer cannot map its shadow memory under the address-space
  # randomisation of some kernels; the tests run with it turned off.
  setarch "$(uname -m)" -R ctest --preset tsan -j "$jobs" "${junit_output_size[@]}" --output-junit "$results/tsan.xml"
}

run_fuzz_smoke() {
  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$jobs" || return 1
  ./fuzz/run.sh --corpus-only
}

# The end-to-end tests run side by side in Wine sessions of their own (each
# a prefix and an Xvfb): each needs the service, the data folder and the
# pointer to itself, and most of its time is spent waiting on the service.
e2e_sessions=${KORVEX_E2E_SESSIONS:-2}

# The end-to-end tests start several Wine processes each; on a loaded machine
# Wine occasionally loses one. An e2e test that fails is run once more and
# fails the stage if it fails again; the summary names it with its first
# failure. No other test is ever run twice.
run_e2e_with_one_retry() {
  local sessions_file="$KORVEX_ROOT/build/wine-sessions.json"
  korvex_wine_sessions_up "$e2e_sessions" "$sessions_file" || return 1
  # The preset windows-e2e reads the sessions from that file.
  run_ctest windows-e2e windows-e2e -j "$e2e_sessions"
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "test.sh: running the failed end-to-end tests once more"
    run_ctest windows-e2e windows-e2e-retry -j "$e2e_sessions" --rerun-failed
    rc=$?
  fi
  korvex_wine_sessions_down
  return $rc
}

run_windows() {
  cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs" || return 1
  # The tests move the pointer, take the foreground and read the screen:
  # never on the caller's desktop, always on an Xvfb of their own.
  export KORVEX_OWN_DISPLAY=1
  # shellcheck source=tools/wine-env.sh
  source tools/wine-env.sh
  trap 'korvex_wine_sessions_down; korvex_wine_down' EXIT
  korvex_wine_up || return 1
  run_ctest windows windows -j "$jobs" -LE e2e
  local unit_rc=$?
  run_e2e_with_one_retry
  local e2e_rc=$?
  korvex_wine_down
  trap - EXIT
  [ $unit_rc -eq 0 ] && [ $e2e_rc -eq 0 ]
}

for stage in "${stages[@]}"; do
  echo "=== $stage ==="
  case "$stage" in
    native|asan) run_native_like "$stage" ;;
    tsan) run_tsan ;;
    fuzz) run_fuzz_smoke ;;
    windows) run_windows ;;
    *) echo "test.sh: unknown stage '$stage' (native, asan, tsan, fuzz, windows)" >&2; false ;;
  esac
  [ $? -eq 0 ] || failed+=("$stage")
done

python3 tools/test_summary.py "$results"

if [ ${#failed[@]} -ne 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  exit 1
fi
echo "test.sh: all stages passed (${stages[*]})"
