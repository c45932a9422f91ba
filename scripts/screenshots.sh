#!/usr/bin/env bash
# Renders the pictures README.md shows into docs/pictures/ with the game's own --screenshot: the main
# menu, the level map (three levels won with all stars, the rest locked), the shop and a few boards in
# the middle of their recorded solutions. Run it after a build whenever the look changes:
#   bash scripts/screenshots.sh [path/to/marbo]
# It draws offscreen (no display needed) on a scratch save, so the player's own saves are never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build/app/marbo}"
out="$root/docs/pictures"
size=768x432
[[ -x "$app" ]] || { echo "no game at $app: build it first (scripts/build.sh)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
save="$(mktemp -d)"
scripts="$(mktemp -d)"
trap 'rm -rf "$save" "$scripts"' EXIT
mkdir -p "$out"

# The frame of a solution's last swipe: the board is about done by then.
last_swipe() { grep -v '^#' "$root/content/solutions/$1.txt" | awk 'NF { f = $1 } END { print f }'; }
shot() {  # NAME SCENE FRAMES [more options]
  local name=$1 scene=$2 frames=$3
  shift 3
  "$app" --data-dir "$save" --scene "$scene" --frames "$frames" --window-size "$size" \
    --screenshot "$out/$name.png" "$@" >/dev/null 2>&1
  echo "docs/pictures/$name.png"
}

# A save with the first three levels won: the map then shows stars, an open level and padlocks.
"$app" --headless --data-dir "$save" --scene Start --frames 10 >/dev/null 2>&1
for level in lvl1 lvl2 lvl3; do
  "$app" --headless --data-dir "$save" --scene "$level" --input "$root/content/solutions/$level.txt" \
    --frames $(($(last_swipe "$level") + 400)) >/dev/null 2>&1
done

# Taps in screen pixels (y up) on a 768 × 432 window: the play button, then season 1; the shop button.
printf '60 down 384 154\n61 up 384 154\n100 down 264 192\n101 up 264 192\n' >"$scripts/map.txt"
printf '60 down 260 70\n61 up 260 70\n' >"$scripts/shop.txt"
shot main-menu Start 90
shot level-map Start 200 --input "$scripts/map.txt"
shot shop Start 120 --input "$scripts/shop.txt"
for level in lvl5 lvl12 lvl18; do
  shot "$level" "$level" $(($(last_swipe "$level") / 2)) --input "$root/content/solutions/$level.txt"
done
du -ch "$out"/*.png | tail -1
