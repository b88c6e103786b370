# tools/common.sh: shell functions shared by ./play and ./test (sourced).

# Parallel jobs: the cores, but at most one per 2 GiB of free memory
# (sanitizer builds and the Emscripten linker are hungry). GB_JOBS overrides.
jobs() {
  if [[ -n ${GB_JOBS:-} ]]; then echo "$GB_JOBS"; return; fi
  local cores mem_gib
  cores=$(nproc)
  mem_gib=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
  local n=$(( cores < mem_gib / 2 ? cores : mem_gib / 2 ))
  echo $(( n < 1 ? 1 : n ))
}

# configure PRESET [ARGS...]: cmake --preset, afresh when the build folder was
# made by another generator (the presets use Ninja; older folders Makefiles).
configure() {
  local cache=build/$1/CMakeCache.txt fresh=()
  if [[ -f $cache ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "configure: build/$1 was made by another generator; configuring it afresh"
    fresh=(--fresh)
  fi
  cmake --preset "$@" "${fresh[@]}"
}
