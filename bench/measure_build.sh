# measure_build.sh: sourced by the bench scripts. measure_build BUILD_DIR
# TARGET... makes the Release build they measure when BUILD_DIR has none
# (the packages from tools/setup, then the configuration of bench/README.md,
# "The game"), and brings the targets up to date, so the figures are always
# those of the checkout and a fresh clone needs no step before the script.
# GB_BENCH_BUILD=0 measures what is built as it is. The build's output goes
# to BUILD_DIR/measure_build.log and is shown only when it fails.
measure_build() {
  local build=$1 repo
  shift
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [[ ${GB_BENCH_BUILD:-1} == 0 ]] && return 0
  if [[ ! -f $build/CMakeCache.txt ]]; then
    echo "no build in $build: configuring it (Release, GB_BENCH=ON, GB_DESKTOP=ON)" >&2
    "$repo/tools/setup" core desktop >&2 || return 1
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    mkdir -p "$build"
    cmake -S "$repo" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DGB_BENCH=ON -DGB_DESKTOP=ON \
      -DGB_TESTS=OFF >"$build/measure_build.log" 2>&1 || { cat "$build/measure_build.log" >&2; return 1; }
  fi
  cmake --build "$build" -j"${GB_JOBS:-4}" --target "$@" >"$build/measure_build.log" 2>&1 ||
    { tail -40 "$build/measure_build.log" >&2; echo "measure_build: building $* in $build failed" >&2; return 1; }
}

# measure_tools PROGRAM...: the profilers from tools/setup measure when one is missing.
measure_tools() {
  local repo p
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  for p in "$@"; do
    command -v "$p" >/dev/null && continue
    "$repo/tools/setup" measure >&2 || return 1
    command -v "$p" >/dev/null || { echo "measure_tools: $p is still missing after tools/setup measure" >&2; return 1; }
  done
}

# web_build: makes or brings up to date the web preset's build (build/web/web),
# as ./play --web does before it serves it; GB_BENCH_BUILD=0 leaves it as it is.
web_build() {
  local repo
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [[ ${GB_BENCH_BUILD:-1} == 0 ]] && return 0
  (
    cd "$repo" || exit 1
    source tools/common.sh
    export NODE_PATH=/usr/share/nodejs
    mkdir -p build
    tools/setup core web browser npm >&2 &&
      { configure host-tools && cmake --build --preset host-tools -j "$(jobs)" &&
        configure web && cmake --build --preset web -j "$(jobs)" --target gb_web_page; } >build/web_build.log 2>&1 ||
      { tail -40 build/web_build.log >&2; echo "web_build: building the web game failed" >&2; exit 1; }
  )
}
