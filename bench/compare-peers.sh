#!/usr/bin/env bash
# The sprite scene beside the comparison programs, interleaved round by round (peer, ours, peer,
# ours, ...) on one GL path: GLX on Xvfb, llvmpipe with 4 raster threads. Prints every result line,
# each round's ratios against the best peer, and the load average before and after.
#   bench/compare-peers.sh <comparison programs folder> [their build folder]   (ROUNDS, default 5)
# OURS names our bench program (default build/ci/velmora_bench); several, separated by spaces, run
# one after the other in every round (an old build beside a new one: the first is "velmora").
# Run from the worktree root after building the ci preset.
set -euo pipefail
PEERS=${1:?comparison programs folder}
B=${2:-/tmp/peers-build}
ROUNDS=${ROUNDS:-5}
OURS=${OURS:-build/ci/velmora_bench}
if [ ! -x "$B/sprites_sfml" ] || [ ! -x "$B/sprites_sdlrenderer" ]; then
  cmake -S "$PEERS" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build "$B" >/dev/null
fi
export GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=4
XVFB=(xvfb-run -a -s "-screen 0 1280x720x24")
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
echo "load before: $(cat /proc/loadavg)"
for r in $(seq "$ROUNDS"); do
  peers=$( { env SDL_VIDEODRIVER=x11 "${XVFB[@]}" "$B/sprites_sdlrenderer" 2>/dev/null;
             "${XVFB[@]}" "$B/sprites_sfml" 2>/dev/null; } )
  echo "$peers"
  for ours_bin in $OURS; do
    label=velmora; [ "$ours_bin" = "${OURS%% *}" ] || label="velmora($ours_bin)"
    # A row the bench could not measure keeps its error text, so an empty row says why.
    ours=$(env SDL_VIDEODRIVER=x11 "${XVFB[@]}" "$ours_bin" --benchmark_filter='BM_PeerScene' 2>&1 |
           awk -v label="$label" '/^BM_PeerScene/ { scene = ($1 ~ /Tiny/) ? "tiny" : "normal";
                line = "peer=" label " scene=" scene;
                if ($0 ~ /ERROR OCCURRED/) { sub(/.*ERROR OCCURRED: /, ""); print line " error=" $0; next }
                for (i = 2; i <= NF; i++) if ($i ~ /=/) line = line " " $i; print line }
              /^[A-Za-z]+\.cpp:[0-9]+: / { print "# " $0 }')
    echo "$ours"
    for scene in tiny normal; do
      best_wall=$(echo "$peers" | grep "scene=$scene " | field wall_ms_median | sort -g | head -1)
      best_cpu=$(echo "$peers" | grep "scene=$scene " | field cpu_ms_median | sort -g | head -1)
      our_wall=$(echo "$ours" | grep "scene=$scene" | field wall_ms_median)
      our_cpu=$(echo "$ours" | grep "scene=$scene" | field cpu_ms_median)
      if [ -n "$our_wall" ] && [ -n "$best_wall" ]; then
        awk -v r="$r" -v s="$scene" -v l="$label" -v ow="$our_wall" -v bw="$best_wall" -v oc="$our_cpu" -v bc="$best_cpu" \
          'BEGIN { printf "round %s %s %s: wall %.2f/%.2f = %.2fx, main-thread cpu %.2f/%.2f = %.2fx of the best peer\n",
                   r, s, l, ow, bw, ow / bw, oc, bc, oc / bc }'
      else
        echo "round $r $scene $label: no figure (see the row above)"
      fi
    done
  done
done
echo "load after: $(cat /proc/loadavg)"
