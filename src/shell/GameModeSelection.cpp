// GameModeSelection.cpp: the rewarded-video state and its host answers.
#include "shell/GameModeSelection.h"

#include "menus/Panel_Main_Menu2.h"
#include "menus/TextManager.h"
#include "scene/audio_source.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/scene_manager.h"
#include "scene/world.h"
#include "shell/host_methods.h"
#include "shell/pref_keys.h"

namespace gb {

void GameModeSelection::on_load() {
  Instance = this;
  totalStarts = 0;
  // Copied to a static, so PlayBackAudio plays the clip of the script loaded last, whichever
  // instance is called.
  nextButtonAudio = aclip;
  if (!FirstLoading) world().scenes().keep_on_load(&object());
  GameMode = 5;
  PassSelection = false;
}

void GameModeSelection::on_enable() {
  TextManager::LoadLanguage(TextManager::kEnglish);
  world().prefs().set_int(pref::kAudioSourceOn, 0);
  world().prefs().flush();
}

// The request does not wait: unless the host answers during the call, the result is what its
// previous answer left. Static and without an object, it reaches the host through the current
// world.
bool GameModeSelection::DaLiImaVideo() {
  if (scene::World* w = scene::World::current(); w && w->host().present())
    w->host().call(host::kHasRewardVideo, host::kEmpty);
  return imaRewardVideo;
}

void GameModeSelection::PrikaziRewardVideo() {
  // Cleared even without a host, so a new answer must arrive before a video counts as ready again.
  imaRewardVideo = false;
  if (scene::World* w = scene::World::current(); w && w->host().present())
    w->host().call(host::kShowRewardVideo, host::kEmpty);
}

// An exact comparison: any other text, the empty one included, clears the flag.
void GameModeSelection::IzAS_statusRewardVideo(std::string ima) { imaRewardVideo = ima == kVideoReady; }

void GameModeSelection::IzAS_OdgledaoVideo(std::string) {
  if (unlockWeapon) {
    if (Panel_Main_Menu2* menu = Panel_Main_Menu2::find(world()))
      menu->Unlock();
    else
      scene::log().warning("video.no_menu", "a rewarded video was watched but there is no weapon menu to unlock in");
  }
  // Cleared whether or not a menu was found, so a pending unlock is used up by one watched video
  // and a second callback does nothing.
  unlockWeapon = false;
}

void GameModeSelection::onIncomplete(std::string) { unlockWeapon = false; }

void GameModeSelection::SetGameMode(int mode) { GameMode = mode; }

void GameModeSelection::play(const scene::AudioClipPtr& clip) {
  scene::AudioSource* src = object().get<scene::AudioSource>();
  if (src && clip) src->play_one_shot(clip);
}

void GameModeSelection::PlayBackAudio() { play(nextButtonAudio); }

void GameModeSelection::playShortFun() { play(playShort); }

}  // namespace gb
