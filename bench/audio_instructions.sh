#!/usr/bin/env bash
# audio_instructions.sh: the sound's instruction counts (callgrind), each
# printed beside its target (bench/README.md, "Instruction counts of the
# sound"). Instruction counts do not depend on the machine's load.
#
#   bench/audio_instructions.sh [mixer|fire|all] [BUILD_DIR]
#
#   mixer  the mixer per voice and sample at pitch 1 (mono and stereo; the
#          cubic resampling at pitch 1.1 for comparison), a silent frame and
#          the limiter's share of it (gb_bench_mixer)
#   fire   one frame of automatic fire on weapon 21, engine plus mixing
#          (gb_bench_weapon, BM_WeaponAutoFireMixed/iterations:1000)
#
# BUILD_DIR (default build/measure) is a Release build with GB_BENCH=ON
# (bench/README.md), made or brought up to date first (measure_build.sh);
# valgrind comes from tools/setup measure, run when it is missing.
set -euo pipefail

what=${1:-all}
case $what in mixer|fire|all) ;; *) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;; esac
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${2:-$repo/build/measure}
source "$repo/bench/measure_build.sh"
measure_tools valgrind callgrind_annotate
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Instructions in the functions matching $1 (and what they call) while running the rest.
count() {
  local toggle=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" --toggle-collect="$toggle" "$@" >"$tmp/out" 2>"$tmp/err" ||
    { cat "$tmp/out" "$tmp/err" >&2; exit 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/err"
}
# Inclusive instructions of the functions matching $1 in the last run.
inclusive() {
  # --threshold=100: every function, not only those that make up 99 % of the
  # run (a small share, like the limiter's in a silent frame, is counted too).
  callgrind_annotate --inclusive=yes --threshold=100 "$tmp/cg" |
    awk -v pat="$1" 'index($0, pat) { gsub(",", "", $1); s += $1 } END { print s + 0 }'
}
verdict() { awk -v v="$1" -v t="$2" -v op="$3" 'BEGIN { ok = op == "<=" ? v <= t : v < t; print ok ? "met" : "MISSED" }'; }
row() {  # what, figure, unit, op, target
  printf '  %-58s %12s %-24s target %s %s: %s\n' "$1" "$2" "$3" "$4" "$5" "$(verdict "${2//,/}" "${5//,/}" "$4")"
}
per() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { printf "%.1f", (a - b) / d }'; }

if [[ $what == mixer || $what == all ]]; then
  bin=$build/bench/gb_bench_mixer
  measure_build "$build" gb_bench_mixer
  [[ -x $bin ]] || { echo "audio_instructions.sh: no $bin (cmake --build $build --target gb_bench_mixer)" >&2; exit 1; }
  frames=300
  samples=$((frames * 735))
  echo "Mixer ($frames game frames of 735 stereo samples in 256-frame device calls; callgrind):"
  silent=$(count '*mix_frames*' "$bin" --voices 0 --frames $frames)
  limiter=$(inclusive 'Limiter::')
  one=$(count '*mix_frames*' "$bin" --voices 1 --frames $frames)
  nine=$(count '*mix_frames*' "$bin" --voices 9 --frames $frames)
  one_st=$(count '*mix_frames*' "$bin" --voices 1 --stereo --frames $frames)
  nine_st=$(count '*mix_frames*' "$bin" --voices 9 --stereo --frames $frames)
  one_rs=$(count '*mix_frames*' "$bin" --voices 1 --pitch 1.1 --frames $frames)
  nine_rs=$(count '*mix_frames*' "$bin" --voices 9 --pitch 1.1 --frames $frames)
  row "per voice per sample, pitch 1, mono clip" "$(per "$nine" "$one" $((8 * samples)))" "instructions" "<=" 25
  row "per voice per sample, pitch 1, stereo clip" "$(per "$nine_st" "$one_st" $((8 * samples)))" "instructions" "<=" 25
  printf '  %-58s %12s %s\n' "per voice per sample, pitch 1.1 (cubic), mono clip" \
    "$(per "$nine_rs" "$one_rs" $((8 * samples)))" "instructions (no target)"
  row "a silent frame (nothing playing)" "$(per "$silent" 0 $frames)" "instructions" "<=" "30,000"
  row "the limiter's part of a silent frame" "$(per "$limiter" 0 $frames)" "instructions" "<=" 0
  printf '  %-58s %12s %s\n' "a frame with one voice playing" "$(per "$one" 0 $frames)" "instructions"
fi

if [[ $what == fire || $what == all ]]; then
  bin=$build/bench/gb_bench_weapon
  measure_build "$build" gb_bench_weapon
  [[ -x $bin ]] || { echo "audio_instructions.sh: no $bin (cmake --build $build --target gb_bench_weapon)" >&2; exit 1; }
  echo "One frame of automatic fire on weapon 21 (1,000 frames; callgrind):"
  mixed=$(count '*weapon_frame_loop*' "$bin" --benchmark_filter='BM_WeaponAutoFireMixed/iterations:1000$')
  mixing=$(inclusive 'audio::Mixer::mix(')
  voices=$(sed -n 's/.*voices=\([0-9.k]*\).*/\1/p' "$tmp/out" | head -1)
  engine=$(count '*weapon_frame_loop*' "$bin" --benchmark_filter='BM_WeaponAutoFire/iterations:1000$')
  row "engine plus mixing" "$(per "$mixed" 0 1000)" "instructions per frame" "<" "500,000"
  printf '  %-58s %12s %s\n' "of which mixing (Mixer::mix, ${voices:-?} voices at the end)" "$(per "$mixing" 0 1000)" \
    "instructions per frame"
  printf '  %-58s %12s %s\n' "the engine frame alone (sounds counted, not mixed)" "$(per "$engine" 0 1000)" \
    "instructions per frame"
fi
