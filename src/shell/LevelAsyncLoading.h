// LevelAsyncLoading.h: the loading screen. When the loading scene starts it
// loads the main scene ("main") in the background, held back from becoming
// active, while a progress bar fills by frames (0.4 % a frame from 1 %: full
// after 247 frames, whatever the real loading time). Then it offers the
// Continue button; continuing shows the host's start advertisement and lets
// the main scene take over as soon as it has loaded.
#pragma once

#include <optional>
#include <string>

#include "scene/ref.h"
#include "scene/scene_manager.h"
#include "scene/script_class.h"
#include "scene/ui.h"

namespace gb {

class LevelAsyncLoading : public scene::Script {
 public:
  static constexpr const char* kName = "LevelAsyncLoading";
  static void describe(scene::ScriptClass<LevelAsyncLoading>& c) {
    c.field("loadingProgress", &LevelAsyncLoading::loadingProgress)
        .field("ContinueBtn", &LevelAsyncLoading::ContinueBtn)
        .field("LoadingGO", &LevelAsyncLoading::LoadingGO)
        .message("nastaviContinueIzAS", &LevelAsyncLoading::nastaviContinueIzAS);
  }

  static constexpr const char* kMainScene = "main";
  static constexpr float kStartPercent = 1.0f;
  static constexpr float kPercentPerFrame = 0.4f;
  static constexpr float kFullPercent = 99.6f;

  // The progress bar (a filled image), the Continue button, the loading
  // indicator.
  scene::CRef<scene::UiImage> loadingProgress;
  scene::Ref ContinueBtn, LoadingGO;

  // Progress in percent; the Continue button has been offered.
  float counter = 0;
  bool AdOk = false;

  void on_start() override;
  void update() override;

  // Bound to the Continue button; the host may call it too (the argument is
  // ignored).
  void nastaviContinueIzAS(std::string nesto);

  // The background load of the main scene (empty before the scene starts).
  const std::optional<scene::SceneLoad>& load() const { return async; }

 private:
  std::optional<scene::SceneLoad> async;
  bool continued = false;  // Continue came before the load began
};

}  // namespace gb
