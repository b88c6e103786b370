#!/usr/bin/env bash
# latency.sh: touch to sound end to end through a real SDL audio device, the
# game beside a minimal SDL program playing the same sample
# (gb_sdl_tap_to_sound; bench/README.md, "Touch to sound through SDL"),
# printed beside the targets: p99 heard at most 27 ms, and the game at most
# 1.05 times the minimal program (mean heard).
#
#   bench/latency.sh [BUILD_DIR]          TAPS=240 BLOCK=256 SIZE=1280x720 by default
#
# Without a sound card SDL's disk driver is used (SDL_AUDIODRIVER=disk,
# written to /dev/null): its callbacks come every buffer's length of real
# time, as a device's would, but nothing after the callback is measured.
# Set SDL_AUDIODRIVER to measure through another driver.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo/build/measure}
bin=$build/bench/gb_sdl_tap_to_sound
[[ -x $bin ]] || { echo "latency.sh: no $bin (a GB_DESKTOP=ON GB_BENCH=ON build, bench/README.md)" >&2; exit 1; }
taps=${TAPS:-240}
block=${BLOCK:-256}
size=${SIZE:-1280x720}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk}
[[ $SDL_AUDIODRIVER == disk ]] && export SDL_DISKAUDIOFILE=${SDL_DISKAUDIOFILE:-/dev/null}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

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
