#!/usr/bin/env bash
# Peak memory (resident set) of a botplay run of every demo song at every difficulty, as the
# replay tool plays it headless. Run from the worktree root after building the ci preset.
#   bench/song-memory.sh [replay binary]
set -euo pipefail
REPLAY=${1:-build/ci/replay}
echo "load before: $(cat /proc/loadavg)"
for song in tamblewick-battle cascade lanternlight tidewater tutorial; do
  for difficulty in easy normal hard; do
    data=$(mktemp -d)
    VELMORA_DATA_DIR=$data /usr/bin/time -o "$data/peak" -f "%M" "$REPLAY" --song "$song" \
      --difficulty "$difficulty" --botplay --quiet >/dev/null 2>&1 || true
    peak=$(tail -1 "$data/peak")
    rm -rf "$data"
    awk -v s="$song" -v d="$difficulty" -v k="$peak" 'BEGIN { printf "%s %s: peak %.1f MiB\n", s, d, k / 1024 }'
  done
done
echo "load after: $(cat /proc/loadavg)"
