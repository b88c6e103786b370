// asset_loader.h: scenes and object templates as data files (JSON, format in
// docs/assets.md), checked when loaded and built into live objects. A
// malformed or incomplete file is refused with an AssetError naming the
// file, the object and the problem.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "scene/math.h"
#include "scene/resources_types.h"

namespace scene {

class GameObject;
class Resources;
class ScriptRegistry;
class World;

class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string object, std::string problem);
  const std::string& file() const { return file_; }
  const std::string& object() const { return object_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, object_, problem_;
};

// A checked template or scene file.
struct TemplateAsset {
  std::string name;  // resource path ("Prefab/ShellAnimHold") or scene name
  std::string file;  // where it came from, for messages
  bool is_scene = false;
  nlohmann::json root;  // the object tree ("object") or the scene ("objects")
};

// Parses and checks a file's text: structure, known component kinds, known
// script classes and fields, object paths that resolve inside the file,
// clip and event names. Throws AssetError.
TemplatePtr parse_asset(const std::string& text, const std::string& file, const std::string& name,
                        const ScriptRegistry& scripts);

// Builds a copy of a template under parent at a world placement. The root is
// named after the template (plus "(Clone)" when as_clone). Scripts' load and
// enable run when the built root becomes active (after every field is set).
GameObject& build_template(World& w, const TemplateAsset& t, GameObject* parent, Vec3 position, Quat rotation,
                           bool as_clone);
// The same, keeping the root's own position and rotation from the file (local
// to parent), as instantiating a template without a placement does.
GameObject& build_template(World& w, const TemplateAsset& t, GameObject* parent, bool as_clone);
// Builds every root object of a scene file.
void build_scene(World& w, const TemplateAsset& scene);

}  // namespace scene
