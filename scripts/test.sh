#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and game suites, the content check and
# every level's recorded solution; then the whole suite again under AddressSanitizer, UBSan and LeakSanitizer,
# and a short run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Each stage's wall and CPU seconds (its commands' user+sys), printed when the next one starts, so every CI log
# shows where the time went.
stage_name="" stage_wall=0 stage_cpu=0
# This shell's finished children's user+sys time, from the kernel's count in clock ticks.
cpu_seconds() { awk -v tick="$(getconf CLK_TCK)" '{ print int(($16 + $17) / tick) }' "/proc/$$/stat"; }
stage() {
  local cpu
  cpu="$(cpu_seconds)"
  if [ -n "$stage_name" ]; then
    echo "== stage $stage_name took $((SECONDS - stage_wall)) s, $((cpu - stage_cpu)) s of CPU"
  fi
  stage_name="$1" stage_wall=$SECONDS stage_cpu=$cpu
  if [ -n "$1" ]; then echo "== $1"; fi
}

stage "packages"
bash "$root/scripts/setup.sh"
jobs="$(nproc)"

# ctest runs the content check and every level's recorded solution too (tests/CMakeLists.txt), beside the
# test executables.
run_suite() {
  set -euo pipefail
  local dir="$1"
  ( cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600 )
}

# Visual tests need a display; xvfb-run gives one on a machine without a screen.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

stage "format of the changed lines"
bash "$root/scripts/check_format.sh"

stage "build"
# Release without debug info and line tables only in the sanitizer tree: the two full builds are most of the
# run's time on a small machine.
# Each test executable runs its cases in one process: loading the content once per case was most of the suite's time.
bash "$root/scripts/build.sh" "$root/build" -DMARBO_TEST_PER_CASE=OFF -DMARBO_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
stage "tests"
xvfb-run -a -s '-screen 0 1280x720x24' bash -c "$(declare -f run_suite); jobs=$jobs; run_suite '$root/build'"

stage "sanitizer build (clang, with the fuzz targets)"
# clang builds this tree so the same build gives the libFuzzer targets; only the parsers' libraries carry the
# fuzzers' coverage (cmake/fuzz_coverage.cmake). lld links its sanitized executables in a third of the time.
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-asan" -DMARBO_TEST_PER_CASE=OFF -DMARBO_SANITIZE=ON -DMARBO_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMARBO_WERROR=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
stage "tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# Only the system libraries named in the file are forgiven a leak.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa unloads its GL driver before the leak check runs, and a leak in a library that is gone cannot be told
# from one of ours; preloaded, the driver stays and the suppression file names it.
gl_driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)"
xvfb-run -a -s '-screen 0 1280x720x24' bash -c \
  "$(declare -f run_suite); jobs=$jobs; export LD_PRELOAD='$gl_driver'; run_suite '$root/build-asan'"
stage "fuzz smoke runs"
FUZZ_JOBS="$jobs" bash "$root/scripts/fuzz.sh" "$root/build-asan" 5
stage ""
echo "== all tests passed in $SECONDS s"
