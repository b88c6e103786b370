// GameModeSelection.h: on the loading scene's object "GameModeSelection",
// which survives the change to the main scene. It keeps the rewarded-video
// state that the weapon menu reads (a video is ready; an unlock waits for
// the video now showing), receives the host's video answers, loads the
// English texts when enabled, and plays two button sounds. The game-mode
// fields select nothing; they are kept as plain state.
#pragma once

#include <string>

#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace gb {

class GameModeSelection : public scene::Script {
 public:
  static constexpr const char* kName = "GameModeSelection";
  static void describe(scene::ScriptClass<GameModeSelection>& c) {
    c.field("aclip", &GameModeSelection::aclip)
        .field("playShort", &GameModeSelection::playShort)
        .message("IzAS_statusRewardVideo", &GameModeSelection::IzAS_statusRewardVideo)
        .message("IzAS_OdgledaoVideo", &GameModeSelection::IzAS_OdgledaoVideo)
        .message("onIncomplete", &GameModeSelection::onIncomplete)
        .message("SetGameMode", &GameModeSelection::SetGameMode)
        .message("PlayBackAudio", &GameModeSelection::PlayBackAudio)
        .message("playShortFun", &GameModeSelection::playShortFun)
        .statics([] {
          Instance = nullptr;
          imaRewardVideo = false;
          unlockWeapon = false;
          GameMode = 5;
          PassSelection = false;
          sceneToLoadNext = 2;
          totalStarts = 0;
          FirstLoading = false;
          nextButtonAudio = nullptr;
        });
  }

  // What the host's availability answer says when a video is ready.
  static constexpr const char* kVideoReady = "ima";

  // Sound clips: the "next" button sound and the short button sound.
  scene::AudioClipPtr aclip, playShort;

  // The script loaded last.
  static inline scene::CRef<GameModeSelection> Instance;
  // The host has reported a rewarded video ready.
  static inline bool imaRewardVideo = false;
  // A weapon unlock waits for the video now showing.
  static inline bool unlockWeapon = false;
  // Game-mode state (no scene uses it).
  static inline int GameMode = 5;
  static inline bool PassSelection = false;
  static inline int sceneToLoadNext = 2;
  static inline int totalStarts = 0;
  // Set: the object does not survive the change of scene.
  static inline bool FirstLoading = false;
  static inline scene::AudioClipPtr nextButtonAudio;

  void on_load() override;
  void on_enable() override;

  // Asks the host whether a rewarded video is ready (the answer comes later
  // through IzAS_statusRewardVideo) and returns what is known now.
  static bool DaLiImaVideo();
  // Clears the ready flag and asks the host to show the video.
  static void PrikaziRewardVideo();

  // Host callbacks.
  void IzAS_statusRewardVideo(std::string ima);  // ready exactly when "ima"
  void IzAS_OdgledaoVideo(std::string ima);      // watched to the end
  void onIncomplete(std::string ima);            // aborted

  void SetGameMode(int mode);
  void PlayBackAudio();
  void playShortFun();

 private:
  void play(const scene::AudioClipPtr& clip);
};

}  // namespace gb
