// gb-soundgen: build-time sound tool. Renders the recipes of the given JSON
// files to 16-bit mono 44100 Hz WAV files. Run by the gb_assets target
// (assets/CMakeLists.txt), once per recipe file; see docs/asset-tools.md.
#include "soundgen/recipe.h"
#include "soundgen/renderer.h"
#include "soundgen/wav_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace gb::soundgen;

namespace {

const char* kUsage = "usage: gb-soundgen --out DIR [--stamp FILE] [--quiet] RECIPES.json...\n";

int run(int argc, char** argv) {
  std::string out_dir, stamp;
  bool quiet = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--out" || a == "--stamp") && i + 1 < argc) (a == "--out" ? out_dir : stamp) = argv[++i];
    else if (a == "--quiet") quiet = true;
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') throw std::runtime_error("unknown option " + a);
    else files.push_back(a);
  }
  if (out_dir.empty() || files.empty()) throw std::runtime_error("--out and at least one recipe file are required");
  fs::create_directories(out_dir);

  std::set<std::string> produced;
  size_t written = 0;
  for (const std::string& file : files) {
    for (const Recipe& recipe : load_recipe_file(file)) {
      for (const RenderedSound& s : render_recipe(recipe)) {
        if (!produced.insert(s.name).second)
          throw std::runtime_error(file + ": the sound name '" + s.name + "' is produced twice");
        fs::path path = fs::path(out_dir) / (s.name + ".wav");
        bool wrote = write_file_if_changed(path.string(), encode_wav_pcm16(s.samples, s.rate, s.category));
        written += wrote;
        if (!quiet)
          std::cout << "  " << s.name << ".wav  " << double(s.samples.size()) / s.rate << " s"
                    << (wrote ? "" : "  (unchanged)") << "\n";
      }
    }
  }

  if (!stamp.empty()) {
    // The stamp lists what this run made; names the previous run made and
    // this one did not (a renamed sound) are removed from the output, unless
    // another recipe file's stamp beside this one lists them (a sound moved
    // from one file to another).
    std::set<std::string> stale;
    {
      std::ifstream old(stamp);
      std::string name;
      while (old >> name)
        if (!produced.count(name)) stale.insert(name);
    }
    fs::path dir = fs::path(stamp).has_parent_path() ? fs::path(stamp).parent_path() : fs::path(".");
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      if (stale.empty()) break;
      if (e.path() == fs::path(stamp) || e.path().extension() != fs::path(stamp).extension()) continue;
      std::ifstream other(e.path());
      std::string name;
      while (other >> name) stale.erase(name);
    }
    for (const std::string& n : stale) fs::remove(fs::path(out_dir) / (n + ".wav"));
    if (fs::path(stamp).has_parent_path()) fs::create_directories(fs::path(stamp).parent_path());
    std::ofstream s(stamp, std::ios::trunc);
    for (const std::string& n : produced) s << n << "\n";
    if (!s) throw std::runtime_error(stamp + ": cannot write");
  }
  if (!quiet) std::cout << "gb-soundgen: " << produced.size() << " sounds, " << written << " written\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "gb-soundgen: " << e.what() << "\n" << kUsage;
    return 1;
  }
}
