#!/usr/bin/env bash
# latency.sh: the desktop's audio buffer and touch to sound end to end
# through a real SDL audio device, the game beside a minimal SDL program
# playing the same sample (gb_sdl_tap_to_sound; bench/README.md, "Touch to
# sound through SDL"), printed beside the targets: 256 frames by default with
# 128 and 512 kept when asked for, p99 heard at most 27 ms, and the game at
# most 1.05 times the minimal program (mean heard).
#
#   bench/latency.sh [BUILD_DIR]          TAPS=240 SIZE=1280x720 by default
#
# BLOCK=128|256|512 times another buffer (default: the one gunbench opens).
# BUILD_DIR (default build/measure) is made or brought up to date first
# (measure_build.sh). Without a sound card SDL's disk driver is used
# (SDL_AUDIODRIVER=disk, written to /dev/null): its callbacks come every
# buffer's length of real time, as a device's would, but nothing after the
# callback is measured. Set SDL_AUDIODRIVER to measure through another driver.
# The game draws every frame; on a software GL driver a busy machine makes
# its frames late, so the load average is printed beside the figures.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/measure_build.sh"
build=${1:-$repo/build/measure}
measure_build "$build" gunbench gb_sdl_tap_to_sound
bin=$build/bench/gb_sdl_tap_to_sound
game=$build/src/gunbench
for p in "$bin" "$game"; do
  [[ -x $p ]] || { echo "latency.sh: no $p (a GB_DESKTOP=ON GB_BENCH=ON build, bench/README.md)" >&2; exit 1; }
done
taps=${TAPS:-240}
size=${SIZE:-1280x720}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk}
[[ $SDL_AUDIODRIVER == disk ]] && export SDL_DISKAUDIOFILE=${SDL_DISKAUDIOFILE:-/dev/null}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }

# The buffer gunbench opens (its log's last "desktop.audio" line) with a
# fresh data folder, after --audio-buffer N, and at the next start (stored).
opened() {
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} XDG_DATA_HOME=$tmp/data "$game" "$@" --frames 2 --verbose 2>&1 |
    sed -n 's/.*desktop\.audio: .* \([0-9]*\)-frame buffers.*/\1/p' | tail -1
}
default=$(opened)
asked_128=$(opened --audio-buffer 128)
stored_128=$(opened)
asked_512=$(opened --audio-buffer 512)
stored_512=$(opened)
rm -rf "$tmp/data"
echo "Desktop audio buffer (gunbench through SDL's $SDL_AUDIODRIVER driver):"
printf '  %-52s %8s frames  target 256: %s\n' "opened by default" "${default:-none}" \
  "$([[ $default == 256 ]] && echo met || echo MISSED)"
printf '  %-52s %8s         target 128, 128, 512, 512: %s\n' "--audio-buffer 128, next start, --audio-buffer 512, next" \
  "$asked_128,$stored_128,$asked_512,$stored_512" \
  "$([[ "$asked_128 $stored_128 $asked_512 $stored_512" == "128 128 512 512" ]] && echo met || echo MISSED)"

block=${BLOCK:-${default:-256}}
echo "Touch to sound ($taps presses, $size window, $block-frame buffer; load average $(load)):"
"$bin" --taps "$taps" --block "$block" --size "$size" >"$tmp/game" 2>"$tmp/game.err" || { cat "$tmp/game" "$tmp/game.err" >&2; exit 1; }
clip=$(sed -n 's/^clip //p' "$tmp/game")
"$bin" --baseline --clip "$clip" --taps "$taps" --block "$block" >"$tmp/base" 2>"$tmp/base.err" ||
  { cat "$tmp/base" "$tmp/base.err" >&2; exit 1; }
grep -v '^clip ' "$tmp/game"
cat "$tmp/base"

field() { sed -n "s/^heard.* $2 \([0-9.]*\).*/\1/p" "$1"; }
awk -v gm="$(field "$tmp/game" mean)" -v gp="$(field "$tmp/game" p99)" -v bm="$(field "$tmp/base" mean)" \
    -v bp="$(field "$tmp/base" p99)" 'BEGIN {
  printf "  %-52s %8.2f ms  target at most 27 ms: %s\n", "the game, heard, p99", gp, gp <= 27 ? "met" : "MISSED"
  printf "  %-52s %8.3f     target at most 1.05: %s\n", "the game / the minimal SDL program, mean heard", gm / bm,
         gm / bm <= 1.05 ? "met" : "MISSED"
  printf "  %-52s %8.3f\n", "the same, p99", gp / bp
}'
echo "  load average at the end: $(load)"
