#!/usr/bin/env bash
# Builds, starts marbo-devserver on a free loopback port and the game pointed at it. The boards live in
# build/online-play/devserver.db and the game's save in build/online-play/, away from your own save.
# Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
dir="$root/build/online-play"
mkdir -p "$dir"
out="$(mktemp)"
"$root/build/tools/devserver/marbo-devserver" --port 0 --db "$dir/devserver.db" >"$out" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 100); do
  grep -q "listening on" "$out" && break
  sleep 0.05
done
url="$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$out")"
[ -n "$url" ] || { echo "marbo-devserver did not start" >&2; exit 1; }
echo "leaderboards and ad configuration at $url"
printf '{"leaderboard": {"webURL": "%slb/"}, "ads": {"configServer": "%s"}}\n' "$url" "$url" >"$dir/settings.json"
"$root/build/app/marbo" --data-dir "$dir" "$@"
