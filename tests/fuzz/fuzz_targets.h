// fuzz_targets.h: the parsers of outside input, each as a function of raw
// bytes that must never crash, hang or trip a sanitizer: stored settings
// (the file and its Base64 arrays), PO texts, scene and template files,
// scenario files, pictures, WAV clips and the banner server's texts. Run by gb-fuzz-replay over their
// corpora in the sanitizer build, and by libFuzzer in the fuzz preset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb::fuzz {

struct Target {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Target>& targets();
const Target* find_target(const char* name);

}  // namespace gb::fuzz
