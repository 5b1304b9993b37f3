#!/usr/bin/env bash
# Memory growth over song restarts: plays a song headless with botplay and restarts it from the
# pause menu (ENTER, DOWN to "Restart Song", ENTER) every few seconds, once with 2 restarts and
# once with 20, and prints the peak resident set of both. Equal peaks mean a restart leaves nothing
# behind. Run from the worktree root after building the ci preset.
#   bench/retry-memory.sh [song] [replay binary]
set -euo pipefail
SONG=${1:-cascade}
REPLAY=${2:-build/ci/replay}
CYCLE_MS=6000
echo "load before: $(cat /proc/loadavg)"
for restarts in 2 20; do
  data=$(mktemp -d)
  for ((i = 1; i <= restarts; i++)); do
    at=$((i * CYCLE_MS))
    printf '%d press ENTER\n%d press DOWN\n%d press ENTER\n' "$at" $((at + 300)) $((at + 600))
  done >"$data/input"
  seconds=$(((restarts + 1) * CYCLE_MS / 1000))
  VELMORA_DATA_DIR=$data /usr/bin/time -o "$data/peak" -f "%M" "$REPLAY" --song "$SONG" --botplay --quiet \
    --input "$data/input" --max-seconds "$seconds" >"$data/out" 2>&1 || true
  peak=$(tail -1 "$data/peak")
  awk -v n="$restarts" -v k="$peak" -v s="$SONG" 'BEGIN { printf "%s, %2d restarts: peak %.1f MiB\n", s, n, k / 1024 }'
  rm -rf "$data"
done
echo "load after: $(cat /proc/loadavg)"
