#!/usr/bin/env bash
# startup.sh: start-up times of the desktop game and the headless runner
# (bench/README.md, "Start-up"). Runs the real programs of a build several
# times and prints min / median / max in milliseconds from the moment the
# shell starts the process:
#
#   gunbench --script (a scenario: scene loading, frames 1, continue, frames 1)
#     ready      the window, GL, the renderer and the audio device are up (the
#                first step line is printed)
#     loaded     the loading scene is loaded (the second step line)
#     loading    the first loading-screen frame has been drawn and swapped
#     menu       the loading screen's bar has filled (247 frames), Continue was
#                pressed and the main scene's menu has been drawn
#   gunbench --frames 1 [--screenshot]: start, one frame, the settings written, exit
#   gunbench-play (the same scenario, headless, frames as fast as they go)
#   instructions on the main thread until the first loading-screen frame is
#   drawn and swapped (callgrind, when valgrind is installed; split into the
#   GL driver's and system libraries' and the game's own)
#
# Step lines are read from the programs' standard output (one line each,
# flushed as it is printed) and stamped with bash's $EPOCHREALTIME.
#
#   bench/startup.sh [BUILD_DIR]        # default build/measure; RUNS=10 by default
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/measure}"
build="$(cd "$build" 2>/dev/null && pwd || echo "$build")"  # callgrind runs in a temporary folder
runs="${RUNS:-10}"
game="$build/src/gunbench"
play="$build/src/gunbench-play"
for p in "$game" "$play"; do
  [[ -x "$p" ]] || { echo "startup.sh: $p is missing; build $build first" >&2; exit 2; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
scn="$tmp/startup.scn"
printf 'scene loading\nframes 1\ncontinue\nframes 1\n' > "$scn"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_DATA_HOME="$tmp/data"   # --frames writes the stored settings there

# ms between two $EPOCHREALTIME values
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }

# One scenario run of the command given (with --verbose): prints
# "ready loaded loading menu menu_frame" (ms, ms, ms, ms, frames).
scenario_run() {
  local t0 stamps=()
  t0=$EPOCHREALTIME
  while IFS= read -r line; do
    stamps+=("$EPOCHREALTIME ${line}")
  done < <("$@" 2>/dev/null | grep --line-buffered '"kind":"step"')
  if (( ${#stamps[@]} < 4 )); then
    echo "startup.sh: $1 stopped after ${#stamps[@]} step lines" >&2
    return 1
  fi
  local out=()
  for i in 0 1 2 3; do out+=("$(ms "$t0" "${stamps[$i]%% *}")"); done
  local frame
  frame="$(sed -n 's/.*"frame":\([0-9]*\).*/\1/p' <<< "${stamps[3]#* }")"
  echo "${out[*]} $frame"
}

wall_run() {
  local t0 t1
  t0=$EPOCHREALTIME
  "$@" > /dev/null 2>&1
  t1=$EPOCHREALTIME
  ms "$t0" "$t1"
}

# min median max of the numbers given
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%8.1f %8.1f %8.1f", v[1], m, v[NR] }'; }

echo "start-up, $runs runs after one untimed run; SDL_VIDEODRIVER=$SDL_VIDEODRIVER SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
echo "build: $build"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

scenario_run "$game" --script "$scn" --verbose > /dev/null
declare -a ready loaded loading menu frames
for ((i = 0; i < runs; i++)); do
  read -r a b c d f < <(scenario_run "$game" --script "$scn" --verbose)
  ready+=("$a"); loaded+=("$b"); loading+=("$c"); menu+=("$d"); frames+=("$f")
done
printf '%-58s %8s %8s %8s\n' "gunbench --script (ms from process start)" min median max
printf '  %-56s %s\n' "window, GL, renderer, audio device up" "$(stats "${ready[@]}")"
printf '  %-56s %s\n' "loading scene loaded" "$(stats "${loaded[@]}")"
printf '  %-56s %s\n' "first loading-screen frame drawn" "$(stats "${loading[@]}")"
printf '  %-56s %s\n' "menu drawn (Continue pressed as soon as it shows)" "$(stats "${menu[@]}")"
echo "  frames to the menu: $(printf '%s\n' "${frames[@]}" | sort -u | tr '\n' ' ')(60 a second, paced)"

declare -a f1 f1s
wall_run "$game" --frames 1 > /dev/null
for ((i = 0; i < runs; i++)); do
  f1+=("$(wall_run "$game" --frames 1)")
  f1s+=("$(wall_run "$game" --frames 1 --screenshot "$tmp/shot.png")")
done
printf '%-58s %8s %8s %8s\n' "gunbench, the whole run (ms)" min median max
printf '  %-56s %s\n' "--frames 1 (start, first frame, settings written, exit)" "$(stats "${f1[@]}")"
printf '  %-56s %s\n' "--frames 1 --screenshot" "$(stats "${f1s[@]}")"

declare -a hready hloaded hloading hmenu hframes hwall
for ((i = 0; i < runs; i++)); do
  t0=$EPOCHREALTIME
  read -r a b c d f < <(scenario_run "$play" --verbose "$scn")
  hwall+=("$(ms "$t0" "$EPOCHREALTIME")")
  hready+=("$a"); hloaded+=("$b"); hloading+=("$c"); hmenu+=("$d"); hframes+=("$f")
done
printf '%-58s %8s %8s %8s\n' "gunbench-play, the same scenario headless (ms)" min median max
printf '  %-56s %s\n' "loading scene loaded" "$(stats "${hloaded[@]}")"
printf '  %-56s %s\n' "first loading-screen frame" "$(stats "${hloading[@]}")"
printf '  %-56s %s\n' "menu (after $(printf '%s\n' "${hframes[@]}" | sort -u | tr '\n' ' ')frames)" "$(stats "${hmenu[@]}")"
printf '  %-56s %s\n' "whole run" "$(stats "${hwall[@]}")"

# The main thread's instructions until the first swap (the first
# loading-screen frame drawn), counted by callgrind: the first dump, taken
# before the first SDL_GL_SwapWindow, of thread 1.
if command -v valgrind > /dev/null && command -v callgrind_annotate > /dev/null; then
  printf 'scene loading\nframes 1\n' > "$tmp/first.scn"
  (cd "$tmp" && valgrind --tool=callgrind --separate-threads=yes --dump-before=SDL_GL_SwapWindow \
     --callgrind-out-file="$tmp/cg.out" "$game" --script "$tmp/first.scn" > /dev/null 2>&1) || true
  if [[ -f "$tmp/cg.out.1-01" ]]; then
    main_ir="$(sed -n 's/^summary: *//p' "$tmp/cg.out.1-01")"
    # Self costs by the file each function is in: the game's program and
    # stb (its decoders), the GL driver and SDL (Mesa, LLVM, EGL, ...), the
    # dynamic loader, and the C and C++ libraries (memset, memcpy, malloc:
    # called by both, mostly by the driver here).
    callgrind_annotate --threshold=100 "$tmp/cg.out.1-01" 2>/dev/null |
      awk -v game="$(basename "$game")" '/\[/ { gsub(",", "", $1); o = $NF
           if (o ~ ("/" game "\\]$") || o ~ /libstb/) g += $1
           else if (o ~ /ld-linux/) l += $1
           else if (o ~ /libc\.so|libstdc\+\+|libm\.so|libgcc/) c += $1
           else d += $1 }
           END { printf "%d %d %d %d\n", g, d, l, c }' > "$tmp/split.txt"
    read -r g d l c < "$tmp/split.txt"
    m() { awk -v v="$1" 'BEGIN { printf "%.1f M", v / 1e6 }'; }
    echo
    printf '%-58s %14s  (target at most 150 M)\n' "main thread until the first loading-screen frame" "$(m "$main_ir")"
    printf '  %-56s %14s\n' "of it the game's program and stb" "$(m "$g")"
    printf '  %-56s %14s\n' "of it the GL driver, SDL and the other libraries" "$(m "$d")"
    printf '  %-56s %14s\n' "of it the dynamic loader" "$(m "$l")"
    printf '  %-56s %14s\n' "of it the C and C++ libraries (for the driver and the game)" "$(m "$c")"
  fi
fi
echo "target: the first loading-screen frame at most 150 ms after the start (median)"
