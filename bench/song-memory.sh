#!/usr/bin/env bash
# Peak memory (resident set) of a botplay run of every demo song at every difficulty, as the
# replay tool plays it headless. With --gl every frame is drawn through offscreen GL (llvmpipe: the
# textures live in this process), which is what a player's run holds; headless, no image is drawn,
# so no image is decoded.
# Run from the worktree root after building the ci preset.
#   bench/song-memory.sh [--gl] [replay binary] [difficulties, default "easy normal hard"]
# MAX_SECONDS=<s> stops each run after that much run time (a GL run draws in real time; a song's
# images, notes and sounds are all loaded before its first beat).
set -euo pipefail
GL=()
if [[ "${1:-}" == "--gl" ]]; then
  shift
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} GALLIUM_DRIVER=${GALLIUM_DRIVER:-llvmpipe}
  export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}
  GL=(--screenshot)
fi
REPLAY=${1:-build/ci/replay}
DIFFICULTIES=${2:-easy normal hard}
echo "load before: $(cat /proc/loadavg)"
for song in tamblewick-battle cascade lanternlight tidewater tutorial; do
  for difficulty in $DIFFICULTIES; do
    data=$(mktemp -d)
    args=(--max-seconds "${MAX_SECONDS:-600}")
    if ((${#GL[@]})); then args+=(--screenshot "1000:$data/frame.png"); fi
    VELMORA_DATA_DIR=$data /usr/bin/time -o "$data/peak" -f "%M" "$REPLAY" --song "$song" \
      --difficulty "$difficulty" --botplay --quiet "${args[@]}" >/dev/null 2>&1 || true
    peak=$(tail -1 "$data/peak")
    rm -rf "$data"
    awk -v s="$song" -v d="$difficulty" -v k="$peak" -v m="${GL:+ (GL)}" \
      'BEGIN { printf "%s %s%s: peak %.1f MiB\n", s, d, m, k / 1024 }'
  done
done
echo "load after: $(cat /proc/loadavg)"
