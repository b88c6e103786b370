#!/usr/bin/env bash
# sizes.sh: sizes of a build's programs and of its resources folder
# (bench/README.md, "Sizes"). For gunbench and gunbench-play: the file, its
# code and data sections (size), the file stripped, and the stripped file
# gzip -9; the shared libraries each loads. For the resources: each kind of
# file (atlas pages, sprite table, sounds, fonts, scenes, templates, texts)
# as files, bytes, and gzip -9 (each file compressed on its own, and the
# whole folder as one tar | gzip -9).
#
#   bench/sizes.sh [BUILD_DIR]          # default build/measure
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/measure}"
res="$build/resources"
[[ -d "$res" ]] || { echo "sizes.sh: no resources folder in $build" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

kb() { awk -v b="$1" 'BEGIN { printf "%9.1f KiB", b / 1024 }'; }
gz() { gzip -9 -c "$1" | wc -c; }

echo "build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null)," \
     "$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null))"
echo
printf '%-14s %13s %13s %13s %13s %13s %5s\n' program file text data+bss stripped "stripped gz-9" libs
for name in gunbench gunbench-play; do
  bin="$build/src/$name"
  [[ -x "$bin" ]] || { printf '%-14s (not built)\n' "$name"; continue; }
  read -r text data bss _ < <(size "$bin" | tail -1)
  strip -o "$tmp/$name" "$bin"
  libs=$(ldd "$bin" | grep -c '=>' || true)
  printf '%-14s %13s %13s %13s %13s %13s %5s\n' "$name" "$(kb "$(stat -c %s "$bin")")" "$(kb "$text")" \
         "$(kb $((data + bss)))" "$(kb "$(stat -c %s "$tmp/$name")")" "$(kb "$(gz "$tmp/$name")")" "$libs"
done
echo

# kind: a label and the files (relative to the resources folder) it covers
kinds=(
  "atlas pages (PNG)|sprites/*.png"
  "sprite table|sprites/*.json"
  "sounds (WAV)|sounds/*"
  "fonts|fonts/*"
  "scenes|scenes/*"
  "templates|templates/*/*"
  "texts (.po)|Languages/*"
)
printf '%-20s %6s %13s %13s\n' resources files bytes "gzip -9"
total=0; totalgz=0; counted=0
for k in "${kinds[@]}"; do
  label="${k%%|*}"; pattern="${k#*|}"
  n=0; bytes=0; gzb=0
  shopt -s nullglob
  for f in $res/$pattern; do
    [[ -f "$f" ]] || continue
    n=$((n + 1)); bytes=$((bytes + $(stat -c %s "$f"))); gzb=$((gzb + $(gz "$f")))
  done
  shopt -u nullglob
  total=$((total + bytes)); totalgz=$((totalgz + gzb)); counted=$((counted + n))
  printf '%-20s %6d %13s %13s\n' "$label" "$n" "$(kb "$bytes")" "$(kb "$gzb")"
done
all=$(find "$res" -type f | wc -l)
allbytes=$(find "$res" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
(( all == counted )) || printf '%-20s %6d %13s\n' "other files" $((all - counted)) "$(kb $((allbytes - total)))"
tarred=$(tar -C "$res" -cf - . | gzip -9 | wc -c)
printf '%-20s %6d %13s %13s  (tar | gzip -9: %s)\n' total "$all" "$(kb "$allbytes")" "$(kb "$totalgz")" "$(kb "$tarred" | sed 's/^ *//')"
