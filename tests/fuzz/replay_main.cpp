// replay_main.cpp: gb-fuzz-replay TARGET PATH...: every file under the paths
// (folders are walked) through one fuzz target, as libFuzzer would run it.
// The sanitizer build runs this over each target's corpus in ./test, so the
// corpora are checked without building the fuzzers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "scene/log.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gb-fuzz-replay TARGET PATH...\n");
    return 2;
  }
  const gb::fuzz::Target* t = gb::fuzz::find_target(argv[1]);
  if (!t) {
    std::fprintf(stderr, "gb-fuzz-replay: no target \"%s\"\n", argv[1]);
    return 2;
  }
  scene::log().set_echo(false);
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& e : fs::recursive_directory_iterator(argv[i]))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (fs::is_regular_file(argv[i], ec)) {
      files.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr, "gb-fuzz-replay: no file or folder %s\n", argv[i]);
      return 2;
    }
  }
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    scene::log().clear();
    t->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%s: %zu inputs replayed\n", t->name, files.size());
  return files.empty() ? 1 : 0;
}
