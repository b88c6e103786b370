#!/usr/bin/env bash
# memory.sh: peak memory of the game (bench/README.md, "Peak memory"). Runs
# a scenario that goes through the game (the loading screen and Continue,
# then every built weapon of the manifest picked in the carousel and every
# extra model opened from its page, each fired for a second and left with
# Back) in the headless runner and in the desktop game (offscreen video, the
# dummy audio driver), and the desktop game on the loading screen and on the
# demo scene for --frames. Prints the peak resident set (/usr/bin/time -v,
# "Maximum resident set size") and, when heaptrack is installed, the peak of
# the heap (malloc and new) of the same runs; for the desktop walk also what
# of that peak the GL driver and the system libraries hold and what the game
# holds (heap_split.awk), beside the targets.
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

# The walk: every weapon unlocked, Continue, then every built weapon and
# every extra model of the manifest.
scn="$tmp/walk.scn"
python3 - "$root/tools/weapon_art/weapons.json" > "$scn" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
for w in m["weapons"]:
    print(f"set-pref weaponUnlocked{w['index']} int 1")
print("continue")
for w in m["weapons"]:
    if w["family"] == "placeholder":
        continue
    print(f"pick {w['index']}")
    # The generic weapons are charged first (buttons 4, 4, 2, and 3 where
    # there is a safety), so they fire; the others pull the trigger as they come.
    if w["family"] == "generic":
        print("button 4\nwait 0.1\nbutton 4\nwait 0.3\nbutton 2\nwait 0.5")
        if w["index"] in (17, 19, 20, 23, 24):
            print("button 3\nwait 0.2")
    print("hold-button 1 1\nwait 0.3\nback\nwait 0.5")
for model in m.get("models", []):
    print(f'pick-model "{model["name"]}"\nhold-button 1 1\nwait 0.3\nback\nwait 0.5')
PY

heap_peak() {  # heaptrack's peak heap of a command, or "-"; keeps its peak flame graph in $tmp/peak.txt
  rm -f "$tmp/peak.txt"
  command -v heaptrack > /dev/null || { echo "-"; return; }
  local out="$tmp/ht.$RANDOM"
  heaptrack -o "$out" "$@" > /dev/null 2>&1 || true
  local files=("$out".*)
  local f="${files[0]}"
  [[ -f "$f" ]] || { echo "-"; return; }
  heaptrack_print -f "$f" --print-flamegraph "$tmp/peak.txt" --flamegraph-cost-type peak > /dev/null 2>&1 || true
  heaptrack_print -f "$f" 2>/dev/null | sed -n 's/^peak heap memory consumption: *//p' | head -1
  rm -f "$f"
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
  last_rss="$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
  printf '%-52s %9s MiB %12s %6s s  %4s shots  rc %s\n' "$label" "$last_rss" "$(heap_peak "$@")" "$wall" "$shots" "$rc"
}

echo "peak memory; SDL_VIDEODRIVER=$SDL_VIDEODRIVER SDL_AUDIODRIVER=$SDL_AUDIODRIVER; build $build"
printf '%-52s %13s %12s %8s\n' run "peak RSS" "peak heap" wall
measure "gunbench-play, the walk (headless)" "$play" "$scn"
measure "gunbench --script, the walk (drawn, with sound)" "$game" --script "$scn"
walk_rss="$last_rss"
split=""
[[ -f "$tmp/peak.txt" ]] && split="$(awk -f "$root/bench/heap_split.awk" "$tmp/peak.txt")"
measure "gunbench --frames 120 (the loading screen)" "$game" --frames 120
measure "gunbench --scene demo --frames 120" "$game" --scene demo --frames 120
measure "gunbench --scene main --frames 120 (the menu)" "$game" --scene main --frames 120

echo
echo "the walk through every weapon, drawn (gunbench --script):"
printf '  %-56s %9s MiB  (target at most 150 MiB)\n' "peak RSS" "$walk_rss"
if [[ -n "$split" ]]; then
  read -r all driver own draws pages <<< "$split"
  mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }
  printf '  %-56s %12s\n' "peak heap" "$(mb "$all")"
  printf '  %-56s %12s\n' "  of it the GL driver's and the system libraries'" "$(mb "$driver")"
  printf '  %-56s %12s  (target at most 5 MB)\n' "  of it the game's, without the pages being decoded" "$(mb $((own - pages)))"
  printf '  %-56s %12s\n' "  and the atlas pages being decoded (until their upload)" "$(mb "$pages")"
  printf '  %-56s %12s\n' "  (under the renderer's draw calls, the driver's)" "$(mb "$draws")"
fi
