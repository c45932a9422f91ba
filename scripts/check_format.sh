#!/usr/bin/env bash
# Checks the C++ lines changed since a base commit (default: the merge base with main; in CI the commit the
# change started from) against the project's .clang-format, and fails when any would be reformatted. Only
# changed lines are checked, so older code is left as it is until someone edits it.
#   bash scripts/check_format.sh [base]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tool="$(command -v git-clang-format-14 || command -v git-clang-format || true)"
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [[ -z "$tool" || -z "$formatter" ]]; then
  echo "git-clang-format not found: install clang-format-14" >&2
  exit 1
fi
base="${1:-$(git merge-base HEAD main 2>/dev/null || echo HEAD)}"
out="$("$tool" --binary "$formatter" --style file --extensions h,cpp --diff "$base" 2>&1 || true)"
case "$out" in
  *"no modified files to format"* | *"did not modify any files"* | "")
    echo "format: changed lines follow .clang-format"
    ;;
  *)
    echo "$out"
    echo "format: the lines above need clang-format (run: $tool --binary $formatter --style file --extensions h,cpp $base)" >&2
    exit 1
    ;;
esac
