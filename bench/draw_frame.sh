#!/usr/bin/env bash
# draw_frame.sh: the cost of one drawn frame (bench/README.md, "One drawn
# frame"). Two figures, each beside its target:
#   instructions on the calling thread for one frame of weapon 21 in
#   automatic fire drawn by the renderer (gb_bench_weapon's
#   BM_WeaponAutoFireDrawn/0, 1,000 frames under callgrind; the driver's
#   rasterising threads are not counted);
#   the driver's heap held under the renderer's draw calls at the peak of a
#   desktop run of that weapon firing for 10 s (heaptrack).
#
#   bench/draw_frame.sh [BUILD_DIR]     # default build/measure (Release, GB_BENCH, GB_DESKTOP)
#   FRAMES=200 bench/draw_frame.sh      # a shorter callgrind run (1000 or 200 frames)
#   HEAP=0 bench/draw_frame.sh          # the instruction count alone
#   PROFILE=out.cg bench/draw_frame.sh  # keeps the callgrind profile (callgrind_annotate)
# Needs valgrind and heaptrack (tools/setup measure). The callgrind run of
# 1,000 frames takes 15 to 40 minutes on a busy machine; 200 frames about a
# third of that (the 240 frames of warm-up are run either way).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/measure}"
bench="$build/bench/gb_bench_weapon"
game="$build/src/gunbench"
progs=("$bench")
[[ "${HEAP:-1}" == 0 ]] || progs+=("$game")
for p in "${progs[@]}"; do
  [[ -x "$p" ]] || { echo "draw_frame.sh: $p is missing; build $build first (GB_BENCH=ON, GB_DESKTOP=ON)" >&2; exit 2; }
done
tools=(valgrind)
[[ "${HEAP:-1}" == 0 ]] || tools+=(heaptrack heaptrack_print)
for t in "${tools[@]}"; do
  command -v "$t" > /dev/null || { echo "draw_frame.sh: $t is missing (tools/setup measure)" >&2; exit 2; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_DATA_HOME="$tmp/data"
frames="${FRAMES:-1000}"
[[ "$frames" == 1000 || "$frames" == 200 ]] || { echo "draw_frame.sh: FRAMES is 1000 or 200" >&2; exit 2; }

echo "one drawn frame; SDL_VIDEODRIVER=$SDL_VIDEODRIVER; build $build; load average $(cut -d' ' -f1-3 /proc/loadavg)"
valgrind --tool=callgrind --callgrind-out-file="$tmp/drawn.cg" --toggle-collect='*weapon_frame_loop*' \
  "$bench" --benchmark_filter="BM_WeaponAutoFireDrawn/0/iterations:$frames" > "$tmp/bench.txt" 2> "$tmp/valgrind.txt"
[[ -n "${PROFILE:-}" ]] && cp "$tmp/drawn.cg" "$PROFILE"
total="$(sed -n 's/^summary: *//p' "$tmp/drawn.cg")"
printf '%-64s %9s  (target at most 500,000)\n' "instructions per drawn frame, calling thread" \
       "$(awk -v t="$total" -v f="$frames" 'BEGIN { printf "%\047d", t / f }')"

[[ "${HEAP:-1}" == 0 ]] && exit 0
scn="$tmp/fire.scn"
printf 'set-pref weaponUnlocked21 int 1\ncontinue\npick 21\nbutton 4\nwait 0.1\nbutton 4\nwait 0.3\nbutton 2\nwait 0.5\nbutton 3\nwait 0.2\nhold-button 1 10\n' > "$scn"
heaptrack -o "$tmp/ht" "$game" --script "$scn" > /dev/null 2>&1 || true
files=("$tmp"/ht.*)
heaptrack_print -f "${files[0]}" --print-flamegraph "$tmp/peak.txt" --flamegraph-cost-type peak > /dev/null 2>&1
read -r all driver own draws _ < <(awk -f "$root/bench/heap_split.awk" "$tmp/peak.txt")
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }
printf '%-64s %9s  (target at most 10 MB)\n' "driver heap held under the draw calls, weapon 21 firing 10 s" "$(mb "$draws")"
printf '%-64s %9s\n' "  the whole peak heap of that run (driver $(mb "$driver"), game $(mb "$own"))" "$(mb "$all")"
