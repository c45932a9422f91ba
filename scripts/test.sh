#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and game suites, the content check and
# every level's recorded solution; then the whole suite again under AddressSanitizer, UBSan and LeakSanitizer,
# and a short run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
jobs="$(nproc)"

run_suite() {
  set -euo pipefail
  local dir="$1"
  ( cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600 )
  "$dir/app/marbo" --check-content
  if "$dir/app/marbo" --help | grep -q -- --play-solutions; then
    "$dir/app/marbo" --play-solutions
  fi
}

# Visual tests need a display; xvfb-run gives one on a machine without a screen.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "== format of the changed lines"
bash "$root/scripts/check_format.sh"

echo "== build"
# Release without debug info and line tables only in the sanitizer tree: the two full builds are most of the
# run's time on a small machine.
# Each test executable runs its cases in one process: loading the content once per case was most of the suite's time.
bash "$root/scripts/build.sh" "$root/build" -DMARBO_TEST_PER_CASE=OFF -DMARBO_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
echo "== tests"
xvfb-run -a -s '-screen 0 1280x720x24' bash -c "$(declare -f run_suite); jobs=$jobs; run_suite '$root/build'"

echo "== tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (clang, with the fuzz targets)"
# clang builds this tree so the same build gives the libFuzzer targets; its libraries carry their coverage.
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-asan" -DMARBO_TEST_PER_CASE=OFF -DMARBO_SANITIZE=ON -DMARBO_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMARBO_WERROR=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# Only the system libraries named in the file are forgiven a leak.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa unloads its GL driver before the leak check runs, and a leak in a library that is gone cannot be told
# from one of ours; preloaded, the driver stays and the suppression file names it.
gl_driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)"
xvfb-run -a -s '-screen 0 1280x720x24' bash -c \
  "$(declare -f run_suite); jobs=$jobs; export LD_PRELOAD='$gl_driver'; run_suite '$root/build-asan'"
echo "== fuzz smoke runs"
FUZZ_JOBS="$jobs" bash "$root/scripts/fuzz.sh" "$root/build-asan" 5
echo "== all tests passed"
