#!/usr/bin/env bash
# memory.sh: peak memory of the game (bench/README.md, "Peak memory"). Runs
# a scenario that goes through the game (the loading screen and Continue,
# then each of the seven generic weapons picked in the carousel, charged,
# fired for a second and left with Back) in the headless runner and in the
# desktop game (offscreen video, the dummy audio driver), and the desktop
# game on the loading screen and on the demo scene for --frames. Prints the
# peak resident set (/usr/bin/time -v, "Maximum resident set size") and,
# when heaptrack is installed, the peak of the heap (malloc and new) of the
# same runs.
#
#   bench/memory.sh [BUILD_DIR]         # default build/measure
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/measure}"
game="$build/src/gunbench"
play="$build/src/gunbench-play"
[[ -x /usr/bin/time ]] || { echo "memory.sh: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }
for p in "$game" "$play"; do
  [[ -x "$p" ]] || { echo "memory.sh: $p is missing; build $build first" >&2; exit 2; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_DATA_HOME="$tmp/data"

# The walk: every weapon unlocked, Continue, then the seven generic weapons
# (those with a safety get button 3 first).
scn="$tmp/walk.scn"
{
  for i in $(seq 0 26); do echo "set-pref weaponUnlocked$i int 1"; done
  echo "continue"
  for w in 17 18 19 20 21 23 24; do
    printf 'pick %s\nbutton 4\nwait 0.1\nbutton 4\nwait 0.3\nbutton 2\nwait 0.5\n' "$w"
    case $w in 17|19|20|23|24) printf 'button 3\nwait 0.2\n' ;; esac
    printf 'hold-button 1 1\nwait 0.3\nback\nwait 0.5\n'
  done
} > "$scn"

heap_peak() {  # heaptrack's peak heap of a command, or "-"
  command -v heaptrack > /dev/null || { echo "-"; return; }
  local out="$tmp/ht.$RANDOM"
  heaptrack -o "$out" "$@" > /dev/null 2>&1 || true
  local files=("$out".*)
  local f="${files[0]}"
  [[ -f "$f" ]] || { echo "-"; return; }
  heaptrack_print -f "$f" 2>/dev/null | sed -n 's/^peak heap memory consumption: *//p' | head -1
}

measure() {  # label, command...
  local label="$1"; shift
  local t0 rss rc=0
  t0=$EPOCHREALTIME
  /usr/bin/time -v -o "$tmp/time.txt" "$@" > "$tmp/out.txt" 2> "$tmp/err.txt" || rc=$?
  rss="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/time.txt")"
  local wall
  wall="$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')"
  local shots
  shots="$(grep -c '"clip":"shot_' "$tmp/out.txt" || true)"
  printf '%-52s %9s MiB %12s %6s s  %4s shots  rc %s\n' "$label" \
         "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$(heap_peak "$@")" "$wall" "$shots" "$rc"
}

echo "peak memory; SDL_VIDEODRIVER=$SDL_VIDEODRIVER SDL_AUDIODRIVER=$SDL_AUDIODRIVER; build $build"
printf '%-52s %13s %12s %8s\n' run "peak RSS" "peak heap" wall
measure "gunbench-play, the walk (headless)" "$play" "$scn"
measure "gunbench --script, the walk (drawn, with sound)" "$game" --script "$scn"
measure "gunbench --frames 120 (the loading screen)" "$game" --frames 120
measure "gunbench --scene demo --frames 120" "$game" --scene demo --frames 120
measure "gunbench --scene main --frames 120 (the menu)" "$game" --scene main --frames 120
