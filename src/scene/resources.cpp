// resources.cpp: the resource folder (see resources.h for its layout): the
// sprite index and atlas pages, sound clip headers, object templates, scenes
// and text resources, each read once and shared. A missing resource is logged
// ("resource.missing") and comes back null.
#include "scene/resources.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "scene/asset_loader.h"
#include "scene/file_bytes.h"
#include "scene/log.h"

namespace scene {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> read_file(const std::string& path) { return read_file_bytes(path); }

// A resource path stays inside the folder: relative, no "..", no empty parts.
bool safe_path(const std::string& p) {
  // A backslash separates folders on some platforms, and a NUL would end the path early once it is
  // passed on as a C string.
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = p.find('/', start);
    std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Whole parts are compared, so "a..b" passes while "a/../b" does not. The empty test also
    // turns down "a//b" and a trailing slash.
    if (part.empty() || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

void missing(const std::string& what, const std::string& name, const std::string& file) {
  log().error("resource.missing", what + " \"" + name + "\": no file " + file);
}

std::uint32_t le32(const unsigned char* p) {
  // Each byte is widened before its shift, so the top byte cannot run into the sign bit of an int,
  // and the result does not depend on the machine's byte order.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Reads a WAV file's header (16-bit PCM); the samples stay on disk for the
// mixer. Returns the problem, empty when the clip is good.
std::string read_wav_header(std::ifstream& in, std::uintmax_t file_size, AudioClip& clip) {
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return "shorter than a WAV header";
  if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" || std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return "not a RIFF/WAVE file";
  bool have_fmt = false;
  int bits = 0;
  // pos mirrors the offset in the file and starts behind the 12 bytes just read. It is what the
  // chunk sizes are checked against.
  std::uintmax_t pos = 12;
  while (true) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) return have_fmt ? "no data chunk" : "no fmt chunk";
    pos += 8;
    std::string id(reinterpret_cast<char*>(head), 4);
    std::uint32_t size = le32(head + 4);
    if (id == "fmt ") {
      if (size < 16) return "fmt chunk too short";
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return "fmt chunk cut short";
      std::uint16_t format = le16(fmt);
      clip.channels = le16(fmt + 2);
      clip.sample_rate = static_cast<int>(le32(fmt + 4));
      bits = le16(fmt + 14);
      if (format != 1 && format != 0xFFFE) return "not PCM (format " + std::to_string(format) + ")";
      if (bits != 16) return std::to_string(bits) + "-bit samples (16-bit expected)";
      if (clip.channels < 1 || clip.channels > 8) return "bad channel count " + std::to_string(clip.channels);
      if (clip.sample_rate <= 0) return "bad sample rate";
      have_fmt = true;
      // A fmt chunk may be longer than the 16 bytes used here. The rest is skipped, along with the
      // pad byte that follows a chunk of odd size: size 18 skips 2 more bytes, size 19 skips 4.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "ctgy" && size <= 32) {
      // The size test in the branch condition keeps the read within this buffer; a larger ctgy
      // chunk falls through to the last branch and is skipped like an unknown one.
      char cat[32];
      if (!in.read(cat, size)) return "ctgy chunk cut short";
      clip.category.assign(cat, size);
      in.seekg(static_cast<std::streamoff>(size & 1), std::ios::cur);
    } else if (id == "data") {
      // The length below divides by the rate and channel count, which are only known and checked
      // once the fmt chunk has been read.
      if (!have_fmt) return "data chunk before the fmt chunk";
      if (pos + size > file_size) return "data chunk runs past the end of the file";
      // Two bytes per sample and channel: 176400 bytes at 44100 Hz in stereo last 1 second.
      // Reading stops here, so chunks after the data are not looked at.
      clip.length = static_cast<float>(static_cast<double>(size) / (double(clip.sample_rate) * clip.channels * 2));
      return {};
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    pos += size + (size & 1);
    // Seeking past the end need not put the stream in a failed state, so the counted position is
    // compared with the file size too.
    if (!in || pos > file_size) return "a chunk runs past the end of the file";
  }
}

std::vector<std::string> json_files_below(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  // Errors go to ec instead of being thrown; one during the walk ends it, and the files found so
  // far are returned.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    // "ui/menu.json" below dir becomes "ui/menu", with forward slashes on every platform: the form
    // load_template() and scene() take.
    fs::path rel = fs::relative(it->path(), dir).replace_extension();
    out.push_back(rel.generic_string());
  }
  // Directory order is unspecified; sorting gives the same list for the same files.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

Resources::Resources(std::string root, const ScriptRegistry& scripts) : root_(std::move(root)), scripts_(scripts) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

void Resources::load_sprite_index() {
  if (sprites_loaded_) return;
  // Set before reading, so a missing or bad index is reported once and not read again by each
  // later lookup.
  sprites_loaded_ = true;
  std::string file = root_ + "/sprites/sprites.json";
  auto text = read_file(file);
  if (!text) {
    log().warning("resource.missing", "no sprite index " + file + ": there are no sprites");
    return;
  }
  // Format written by the sprite packer: {"pages": ["atlas_0.png" or
  // {"file": ...}], "sprites": [{"name", "page", "x", "y", "w", "h",
  // "pivot": [x, y], "pixels_per_unit" (or "ppu")}]}.
  try {
    // Everything is built in locals, and at() and get() throw on a missing field or wrong type.
    // One bad sprite therefore rejects the whole index and leaves the members as they were.
    auto doc = nlohmann::json::parse(*text);
    std::vector<std::string> pages;
    for (const auto& p : doc.at("pages")) pages.push_back(p.is_string() ? p.get<std::string>() : p.at("file").get<std::string>());
    std::map<std::string, SpritePtr> sprites;
    for (const auto& s : doc.at("sprites")) {
      auto sp = std::make_shared<Sprite>();
      sp->name = s.at("name").get<std::string>();
      sp->page = s.at("page").get<int>();
      sp->x = s.at("x").get<int>();
      sp->y = s.at("y").get<int>();
      sp->w = s.at("w").get<int>();
      sp->h = s.at("h").get<int>();
      if (auto it = s.find("pivot"); it != s.end()) sp->pivot = {it->at(0).get<float>(), it->at(1).get<float>()};
      if (auto it = s.find("pixels_per_unit"); it != s.end()) sp->pixels_per_unit = it->get<float>();
      else if (auto it2 = s.find("ppu"); it2 != s.end()) sp->pixels_per_unit = it2->get<float>();
      // Checked here so that a sprite from the index always names a page that page_file() can look
      // up.
      if (sp->page < 0 || sp->page >= static_cast<int>(pages.size()))
        throw std::runtime_error("sprite \"" + sp->name + "\" is on page " + std::to_string(sp->page) + " of " +
                                 std::to_string(pages.size()));
      if (sp->pixels_per_unit <= 0) throw std::runtime_error("sprite \"" + sp->name + "\" has pixels_per_unit <= 0");
      // When two entries share a name, the later one wins.
      sprites[sp->name] = std::move(sp);
    }
    page_files_ = std::move(pages);
    sprites_ = std::move(sprites);
  } catch (const std::exception& e) {
    log().error("resource.bad_index", file + ": " + e.what() + "; there are no sprites");
  }
}

SpritePtr Resources::sprite(const std::string& path) {
  load_sprite_index();
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  log().error("resource.missing", "sprite \"" + path + "\": not in " + root_ + "/sprites/sprites.json");
  return nullptr;
}

AudioClipPtr Resources::audio_clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) {
    if (!it->second) missing("sound", name, root_ + "/sounds/" + name + ".wav");
    return it->second;
  }
  std::string file = root_ + "/sounds/" + name + ".wav";
  AudioClipPtr result;
  std::ifstream in(safe_path(name) ? file : std::string(), std::ios::binary);
  // While files are still arriving, a missing one is not final. This must come before the general
  // failure path, which would store a null and keep the sound silent after its file appears.
  if (!in && files_arriving_ && safe_path(name)) {
    log().warning("resource.sound_early", "sound \"" + name + "\": asked for before " + file +
                                              " was written; this use of it stays silent");
    return nullptr;  // not kept: the next use reads it
  }
  if (!in) {
    missing("sound", name, file);
  } else {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(file, ec);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->file = file;
    // The header reader fills the clip as it goes, so a clip with a problem may be half filled; it
    // is dropped and result stays null.
    std::string problem = ec ? "cannot be read" : read_wav_header(in, size, *clip);
    if (problem.empty())
      result = std::move(clip);
    else
      log().error("resource.bad_sound", file + ": " + problem);
  }
  // Failures are stored as null too, so the file is not opened again; the lookup at the top then
  // logs each further request.
  clips_[name] = result;
  return result;
}

TemplatePtr Resources::load_template(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  std::string file = root_ + "/templates/" + path + ".json";
  auto text = safe_path(path) ? read_file(file) : std::nullopt;
  if (!text) {
    missing("template", path, file);
    // Unlike a sound, a missing template is not remembered: the next call looks for the file
    // again.
    return nullptr;
  }
  TemplatePtr t = parse_asset(*text, file, path, scripts_);
  // Thrown before the template is stored, so a scene never enters the template cache and each
  // later request for it throws again. The caller has to handle AssetError as well as null.
  if (t->is_scene) throw AssetError(file, "", "is a scene, not an object template");
  templates_[path] = t;
  return t;
}

TemplatePtr Resources::scene(const std::string& name) {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
  std::string file = root_ + "/scenes/" + name + ".json";
  auto text = safe_path(name) ? read_file(file) : std::nullopt;
  if (!text) {
    missing("scene", name, file);
    return nullptr;
  }
  TemplatePtr t = parse_asset(*text, file, name, scripts_);
  // The mirror of the check in load_template(): templates and scenes share one parser and are told
  // apart only by is_scene.
  if (!t->is_scene) throw AssetError(file, "", "is an object template, not a scene");
  scenes_[name] = t;
  return t;
}

std::optional<std::string> Resources::text(const std::string& path) {
  // The .po file wins when both exist. Nothing is cached here, so each call reads the disk.
  if (safe_path(path))
    for (const char* ext : {".po", ".txt"})
      if (auto t = read_file(root_ + "/" + path + ext)) return t;
  log().error("resource.missing", "text \"" + path + "\": no file " + root_ + "/" + path + ".po or .txt");
  return std::nullopt;
}

namespace {

// Reads and decodes one page file; null with `problem` and `absent` set when
// it cannot. Touches nothing shared, so pages can be read side by side.
std::shared_ptr<const Image> read_page(const std::string& file, std::string& problem, bool& absent) {
  auto bytes = read_file(file);
  if (!bytes) {
    absent = true;
    return nullptr;
  }
  // The browser's page writes the pages it draws as TGA (docs/web.md).
  const bool tga = file.size() > 4 && file.compare(file.size() - 4, 4, ".tga") == 0;
  auto img = tga ? decode_page_tga(*bytes, 8192, 8192, &problem) : decode_page_png(*bytes, 8192, 8192, &problem);
  if (!img) return nullptr;
  return std::make_shared<const Image>(std::move(*img));
}

}  // namespace

std::string Resources::page_file(int page) {
  load_sprite_index();
  // An empty result tells load_atlas_pages() that the number is out of range and has already been
  // logged.
  if (page < 0 || page >= static_cast<int>(page_files_.size())) {
    log().error("resource.missing", "atlas page " + std::to_string(page) + ": the sprite index has " +
                                        std::to_string(page_files_.size()) + " pages");
    return {};
  }
  return root_ + "/sprites/" + page_files_[static_cast<std::size_t>(page)];
}

std::shared_ptr<const Image> Resources::atlas_page(int page) {
  // A stored null counts as found, so a page that failed is neither read nor logged again.
  if (auto it = pages_.find(page); it != pages_.end()) return it->second;
  load_atlas_pages({page});
  // Looked up again because loading may store nothing, namely when the file is still to arrive.
  auto it = pages_.find(page);
  return it != pages_.end() ? it->second : nullptr;
}

void Resources::load_atlas_pages(const std::vector<int>& pages) {
  struct Job {
    int page = 0;
    std::string file, problem;
    bool absent = false;
    std::shared_ptr<const Image> image;
  };
  std::vector<Job> jobs;
  for (int page : pages) {
    // Skips pages already settled and repeats within the request: {2, 2, 5} with nothing cached
    // makes two jobs.
    if (pages_.count(page) || std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.page == page; })) continue;
    Job j;
    j.page = page;
    // Called before any thread starts, since it may load the sprite index and write to the log.
    j.file = page_file(page);
    if (j.file.empty())
      pages_[page] = nullptr;  // logged; not tried again
    else
      jobs.push_back(std::move(j));
  }
  // Each run writes only to its own Job, so the threads need no lock.
  auto run = [](Job& j) { j.image = read_page(j.file, j.problem, j.absent); };
#ifdef __EMSCRIPTEN__
  for (Job& j : jobs) run(j);
#else
  // Every page on a thread of its own: the calling thread (the one that
  // draws) only waits.
  std::vector<std::thread> threads;
  // The threads hold references into jobs, so the vector must not grow or go away until they are
  // all joined.
  for (Job& j : jobs) threads.emplace_back(run, std::ref(j));
  for (std::thread& t : threads) t.join();
#endif
  // The page cache and the log are touched only here, after the joins, on the calling thread.
  for (Job& j : jobs) {
    if (j.absent && files_arriving_) continue;  // still to come: read when next asked for
    if (j.absent)
      missing("atlas page", std::to_string(j.page), j.file);
    else if (!j.image)
      log().error("resource.bad_image", j.file + ": " + j.problem);
    // Stores null for a page that is absent or does not decode, which stops further attempts.
    pages_[j.page] = std::move(j.image);
  }
}

SpritePtr Resources::make_sprite(std::shared_ptr<const Image> img, const std::string& name, float pixels_per_unit) {
  if (!img) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = name;
  // The index loader rejects negative pages, so -1 cannot clash with an atlas page; the sprite
  // carries its own image in texture instead.
  s->page = -1;
  s->w = img->width;
  s->h = img->height;
  // Zero or a negative scale falls back to 100, where the index loader would throw.
  s->pixels_per_unit = pixels_per_unit > 0 ? pixels_per_unit : 100;
  // The move empties img, so width and height have to be read before it.
  s->texture = std::move(img);
  return s;
}

std::vector<std::string> Resources::template_paths() const { return json_files_below(fs::path(root_) / "templates"); }

std::vector<std::string> Resources::scene_names() const { return json_files_below(fs::path(root_) / "scenes"); }

}  // namespace scene
