// libfuzzer_entry.cpp: the libFuzzer entry of one target, compiled once a
// target with GB_FUZZ_TARGET set to its name (the fuzz preset).
#include <cstdlib>

#include "fuzz_targets.h"
#include "scene/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const gb::fuzz::Target* target = [] {
    scene::log().set_echo(false);
    const gb::fuzz::Target* t = gb::fuzz::find_target(GB_FUZZ_TARGET);
    if (!t) std::abort();
    return t;
  }();
  scene::log().clear();
  return target->run(data, size);
}
