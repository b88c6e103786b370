// main_init.h: the gun stage's controller on "_init". Each time the gun stage
// is shown it creates the weapon of the stored menu position from its
// template under "MasterParent", fits it to the screen ratio, shows and
// stacks the action buttons the weapon table allows and binds them through
// the weapon's _toolScript, and applies the settings toggles and the game
// speed. It handles the Back key and the menu button, owns the weapon table
// and the flags the weapon scripts share, asks the host for the magazine
// advertisement, and runs the gun stage's camera-flash check.
#pragma once

#include <string>
#include <vector>

#include "scene/math.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "shell/pref_keys.h"
#include "stage/ambience_phrases.h"
#include "stage/weapon_table.h"

namespace scene {
class AudioSource;
class World;
}  // namespace scene

namespace gb {

class main_init : public scene::Script {
 public:
  static constexpr const char* kName = "main_init";
  static void describe(scene::ScriptClass<main_init>& c) {
    c.field("oruzja", &main_init::oruzja)
        .field("M_Parent", &main_init::M_Parent)
        .field("MasterParentDrag", &main_init::MasterParentDrag)
        .field("Sound_Effects", &main_init::Sound_Effects)
        .field("Sound_Phrases", &main_init::Sound_Phrases)
        .field("Particle_Media_Effect", &main_init::Particle_Media_Effect)
        .field("Init1", &main_init::Init1)
        .field("InitMenu", &main_init::InitMenu)
        .field("InitMain", &main_init::InitMain)
        .field("InitMenuMain", &main_init::InitMenuMain)
        .field("PanelMediaMenu", &main_init::PanelMediaMenu)
        .field("PanelSettings", &main_init::PanelSettings)
        .field("Tips", &main_init::Tips)
        .message("provereZaFlash", &main_init::provereZaFlash)
        .message("btn_menu_back", &main_init::btn_menu_back)
        .message("init_obj_after_settings", &main_init::init_obj_after_settings)
        .message("ToggleTips", &main_init::ToggleTips)
        .message("slowdown", &main_init::slowdown)
        .statics([] {
          checkKontrole_b.assign(pref::kToggleCount, false);
          _unlimitAmmo = false;
          obicnaOruzja = true;
          ShowTipsOnStart = false;
          advOnStart = false;
        });
  }

  // ---- the weapon table (weapon_table.h) ----------------------------------
  static constexpr const weapon_table::Grid& oruzja_podaci = weapon_table::kPodaci;
  static constexpr const weapon_table::DescriptionGrid& oruzja_opis = weapon_table::kOpis;

  // ---- shared flags ---------------------------------------------------------
  // The gun stage's copy of the settings toggles: always 20 entries; entry 2
  // holds the slow-motion flag once the settings are applied.
  static inline std::vector<bool> checkKontrole_b = std::vector<bool>(pref::kToggleCount, false);
  // Unlimited ammunition (toggle 5).
  static inline bool _unlimitAmmo = false;
  // The shown weapon carries no object tagged "flint" or "novaOruzja".
  static inline bool obicnaOruzja = true;
  // Shows the tips panel at the end of a creation; cleared at every showing
  // of the stage, set by weapons that want tips.
  static inline bool ShowTipsOnStart = false;
  // The gun stage has been shown (set 0.5 s after it was).
  static inline bool advOnStart = false;

  // ---- template fields ------------------------------------------------------
  // The 27 weapon templates, by weapon index.
  std::vector<scene::TemplatePtr> oruzja;
  // "MasterParent" (found again at every creation) and the drag holder above it.
  scene::Ref M_Parent, MasterParentDrag;
  // Background loops 0..4 and their sources, made on this object once.
  std::vector<scene::AudioClipPtr> Sound_Effects;
  std::vector<scene::CRef<scene::AudioSource>> source_Sound_Effects;
  // Phrases over the loops (see AmbiencePhrases), named after their loop.
  std::vector<scene::AudioClipPtr> Sound_Phrases;
  // The three ambient particle objects.
  std::vector<scene::Ref> Particle_Media_Effect;
  // Object groups of the menu screen and of the gun stage.
  scene::Ref Init1, InitMenu, InitMain, InitMenuMain;
  // The stage's media panel, settings panel (save_load_GlobalSettings) and tips.
  scene::Ref PanelMediaMenu, PanelSettings, Tips;

  // ---- state ------------------------------------------------------------------
  // "panel_gun_menu", found at every creation; the weapon made from its template.
  scene::Ref panel_gun_meny, go_GUN;
  // The game speed at which the audio pitch was last adjusted.
  float lastScale = 0;

  // ---- layout and timing --------------------------------------------------------
  static constexpr scene::Vec3 kHolderHome{0, 0, -3};  // "MasterParent", local
  static constexpr scene::Vec3 kDragHome{0, 0, 1};     // "MasterParent_drag", world
  static constexpr scene::Vec3 kWeaponSpawn{0, 0, -1};  // the new weapon, world
  static constexpr float kReferenceRatio = 1.7777778f;  // 16:9
  static constexpr float kFirstButtonY = -87, kButtonPitch = 43;
  static constexpr float kBindDelay = 0.3f, kTipsDelay = 0.35f, kAdvDelay = 0.5f, kFlashCheckDelay = 0.15f,
                         kLateSlowdown = 0.2f;
  static constexpr float kMinPitch = 0.5f;
  static constexpr float kLoop1Volume = 0.3f;
  static constexpr const char* kHolderName = "MasterParent";
  static constexpr const char* kCameraName = "Main Camera";
  static constexpr const char* kNameLabel = "txt_gun_name";
  static constexpr const char* kClone = "(Clone)";
  static constexpr const char* kFlintTag = "flint";
  static constexpr const char* kNewWeaponTag = "novaOruzja";
  static constexpr const char* kSpritePrefix = "scene_gun/Menu_Guns/0";       // + F - 1
  static constexpr const char* kFlintSpritePrefix = "scene_gun/Menu_Guns/00";  // + F - 1
  static constexpr const char* kAbsentSprite = "scene_gun/Menu_Guns/xx";
  static constexpr const char* kForestPicture = "scene_gun/Menu_Guns/blur";
  static constexpr const char* kCityPicture = "scene_gun/Menu_Guns/blur2";
  // Neither surroundings: the quiet workbench and mat.
  static constexpr const char* kBenchPicture = "stage/bench";

  // Settings toggles the stage applies.
  static constexpr SettingsToggle kLoopToggles[5] = {SettingsToggle::loop_0, SettingsToggle::loop_1,
                                                     SettingsToggle::loop_2, SettingsToggle::loop_3,
                                                     SettingsToggle::loop_4};  // background loop 0..4
  static constexpr SettingsToggle kParticleToggles[3] = {SettingsToggle::particles_0, SettingsToggle::particles_1,
                                                         SettingsToggle::particles_2};  // ambient object 0..2

  // "MasterParent"'s uniform scale for a screen ratio t = width / height:
  // t - 16/9 + 1 (1 at 16:9).
  static float holder_scale(float t);
  // The weapon's local scale for a screen ratio and the template's x scale h,
  // given its scale `unchanged` for the band 1.4..1.75.
  static scene::Vec3 weapon_scale(float t, float h, scene::Vec3 unchanged);

  // ---- handlers and interfaces ----------------------------------------------------
  void on_enable() override;
  void update() override;  // the Back key; the phrases over the loops

  // Back to the menu screen (the stage's menu button; the Back key).
  void btn_menu_back();
  // Re-applies the settings toggles and the speed slider.
  void init_obj_after_settings();
  // Shows or hides the tips panel by ShowTipsOnStart.
  void ToggleTips();
  // Gun-stage flash check: takes the stored setting with the permission the
  // menu screen remembered (no host call), then opens and closes the stage's
  // settings panel so that its load and save pass runs.
  void provereZaFlash();
  // Audio pitch follows the game speed when it changed since the last time.
  void slowdown();
  // Asks the host for an advertisement ("reklama_Home_NoAdmob" ""); without a
  // host nothing; a host failure is logged and goes no further, so the
  // magazine or cylinder that asked finishes its action.
  static void SarzerReklama();

  // Every active audio source's pitch = max(speed, 0.5).
  static void set_all_pitches(scene::World& w, float speed);

 private:
  scene::Routine Init();
  scene::Routine SetButtons();
  scene::Routine ADV();
  scene::Routine MirrorLater();

  void apply_view_settings();
  void destroy_weapon();
  void destroy_clones();
  // The name label and the action-button column: button f shows when shown[f].
  void place_buttons(const std::string& name, const std::vector<bool>& shown);
  void clear_bindings();
  void make_loop_sources();

  AmbiencePhrases phrases_;
};

}  // namespace gb
