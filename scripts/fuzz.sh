#!/usr/bin/env bash
# Runs every fuzz target of a tree built with -DMARBO_FUZZ=ON, each for the seconds given, seeded from the
# shipped content and tests/fuzz/seeds. A crash stops the run with the input under <tree>/fuzz-findings.
#   scripts/fuzz.sh <tree> [seconds per target, default 5] [target names, default all]
# FUZZ_JOBS=N runs that many targets at once; each one's output is in <tree>/fuzz-logs/<name>.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$(cd "${1:?usage: fuzz.sh <tree> [seconds] [targets]}" && pwd)"
seconds="${2:-5}"
shift $(( $# >= 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$tree"/tests/fuzz/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi
content="$root/content"

# Seeds: the shipped files each target reads, and the hand-made ones beside the targets.
seed() {
  local name="$1" dir="$tree/fuzz-corpus/$1"
  mkdir -p "$dir"
  case "$name" in
    scene) cp "$content"/scenes/*.json "$dir/" ;;
    input_script) cp "$content"/solutions/*.txt "$dir/" ;;
    string_sheet) cp "$content"/strings/*.json "$dir/" ;;
    sound_recipe) cp "$content"/sounds/*.json "$dir/" ;;
    settings) { cat "$content/settings.json"; printf '\n%%%%\n{}\n'; } > "$dir/shipped.txt" ;;
    content)
      # A shipped scene with a template, the level frame part and a data-asset file, turn about.
      local prefabs=("$content"/prefabs/*.json) assets=("$content"/assets/*/*.json) i=0
      for s in "$content"/scenes/*.json; do
        { cat "$s"; printf '\n%%%%\n'; cat "${prefabs[i % ${#prefabs[@]}]}"; printf '\n%%%%\n'
          cat "$content/parts/LevelFrame.json"; printf '\n%%%%\n'; cat "${assets[i % ${#assets[@]}]}"; } \
          > "$dir/$(basename "$s" .json | tr ' ' _).txt"
        i=$((i + 1))
      done ;;
  esac
  if [ -d "$root/tests/fuzz/seeds/$name" ]; then cp "$root/tests/fuzz/seeds/$name"/* "$dir/"; fi
}

# One target's run, its whole output in <tree>/fuzz-logs/<name>.log; prints its figures or its failure.
run() {
  local name="$1" log="$tree/fuzz-logs/$1.log"
  mkdir -p "$tree/fuzz-findings/$name" "$tree/fuzz-logs"
  if "$tree/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$tree/fuzz-findings/$name/" "$tree/fuzz-corpus/$name" > "$log" 2>&1; then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in $seconds s," \
      "corpus $(ls "$tree/fuzz-corpus/$name" | wc -l) inputs, no failure"
  else
    grep -E "ERROR|SUMMARY|Test unit written|deadly signal" "$log" | head -20
    echo "fuzz $name FAILED: the input is in $tree/fuzz-findings/$name, the output in $log"
    return 1
  fi
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for t in "${targets[@]}"; do seed "$t"; done
export -f run
export tree seconds
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-1}" -I{} bash -c 'run {}'
