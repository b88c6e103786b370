// resources.h: the resource folder. Resource paths of the game
// ("Prefab/ShellAnimHold", "scene_gun/Menu_Guns/xx", "Languages/local_en")
// map to files under one folder built by the asset tools:
//   sprites/sprites.json + atlas pages   sprites by path
//   sounds/<name>.wav                    sound clips by name
//   templates/<path>.json                object templates by path
//   scenes/<name>.json                   scenes by name
//   <path>.po / <path>.txt               text resources
// Everything is loaded once and shared.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/resources_types.h"

namespace scene {

class ScriptRegistry;

class Resources {
 public:
  Resources(std::string root, const ScriptRegistry& scripts);

  const std::string& root() const { return root_; }
  // Null (and "resource.missing" logged) when absent.
  SpritePtr sprite(const std::string& path);
  // Null (and "resource.missing" logged) when absent. While files are still
  // arriving, a sound whose file is not there yet is null with
  // "resource.sound_early" logged, and is looked for again when next asked.
  AudioClipPtr audio_clip(const std::string& name);
  // The platform is still writing sound files and atlas pages (the browser
  // makes most of them after the first frame). A page not there yet is not
  // reported and is read when next asked for; scene changes wait until the
  // files have arrived (SceneManager), so a scene never starts without them.
  void set_files_arriving(bool arriving) { files_arriving_ = arriving; }
  bool files_arriving() const { return files_arriving_; }
  // Null and logged when absent; AssetError when the file is malformed.
  TemplatePtr load_template(const std::string& path);
  TemplatePtr scene(const std::string& name);
  std::optional<std::string> text(const std::string& path);
  // Atlas page pictures for the renderer.
  std::shared_ptr<const Image> atlas_page(int page);
  // Reads and decodes the pages given that are not held yet side by side, on
  // a thread each (one after the other where there are no threads), so a
  // frame that needs several new pages waits for the slowest of them rather
  // than for all; atlas_page() then has them. Problems are logged as
  // atlas_page() logs them.
  void load_atlas_pages(const std::vector<int>& pages);
  // Drops the decoded picture of a page once the renderer holds it (about
  // 16 MB for a 2048 x 2048 page); a later atlas_page() reads it again.
  void forget_atlas_page(int page) { pages_.erase(page); }
  // A sprite made from a run-time picture (banners, camera frames).
  static SpritePtr make_sprite(std::shared_ptr<const Image> img, const std::string& name, float pixels_per_unit = 100);

  // All template paths and scene names (the content checker loads each).
  std::vector<std::string> template_paths() const;
  std::vector<std::string> scene_names() const;

 private:
  void load_sprite_index();
  // The file of a page, or empty (and logged) when the index has no such page.
  std::string page_file(int page);
  std::string root_;
  const ScriptRegistry& scripts_;
  bool sprites_loaded_ = false;
  bool files_arriving_ = false;
  std::map<std::string, SpritePtr> sprites_;
  std::map<std::string, AudioClipPtr> clips_;
  std::map<std::string, TemplatePtr> templates_;
  std::map<std::string, TemplatePtr> scenes_;
  std::map<int, std::shared_ptr<const Image>> pages_;
  std::vector<std::string> page_files_;  // atlas page file names, by page
};

}  // namespace scene
