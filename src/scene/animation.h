// animation.h: animation clips (keyframe tracks on properties of the object
// and its descendants, plus events) and the animation player that plays named
// clips with cross-fade, per-clip time, normalized time and speed.
//
// Cross-fade convention of the weapon clips: one clip serves both directions;
// "back" starts it at normalized time 0 with a positive speed, "forward" at
// normalized time 1 with a negative speed, blended in with cross_fade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/component.h"
#include "scene/math.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/value.h"

namespace scene {

enum class AnimProperty : std::uint8_t {
  pos_x, pos_y, pos_z,
  euler_x, euler_y, euler_z,  // local rotation, degrees
  scale_x, scale_y, scale_z,
  active,                     // >= 0.5: active
  sprite_enabled,             // sprite renderer / image enabled
  color_r, color_g, color_b, color_a,  // sprite renderer or image colour
  fill,                       // image fill amount
  anchored_x, anchored_y,     // UI anchored position
  anchor_x,                   // UI anchors' left edge, in parent widths (the right edge keeps its distance)
  count
};

const char* to_string(AnimProperty p);
bool parse_anim_property(const std::string& s, AnimProperty& out);

enum class Interp : std::uint8_t { linear, step, smooth };
enum class WrapMode : std::uint8_t { once, loop, ping_pong, clamp_forever };

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct Track {
  std::string path;  // "" = the object itself, else a path below it ("Slide/Pin")
  AnimProperty property = AnimProperty::pos_x;
  Interp interp = Interp::linear;
  std::vector<Keyframe> keys;  // sorted by time
  float sample(float t) const;
};

// Sprite swaps: at each key's time the object's sprite becomes that sprite.
struct SpriteTrack {
  std::string path;
  std::vector<std::pair<float, SpritePtr>> keys;
};

struct AnimEvent {
  float time = 0;
  std::string method;  // script method on the player's object
  Value arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  WrapMode wrap = WrapMode::once;
  std::vector<Track> tracks;
  std::vector<SpriteTrack> sprite_tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

// The playing state of one clip on a player.
struct AnimState {
  std::string name;
  AnimationClipPtr clip;
  float time = 0;     // seconds into the clip
  float speed = 1;
  float weight = 0;
  float target_weight = 0;
  float fade_rate = 0;  // weight change per second while fading
  bool enabled = false;
  bool stop_when_faded = false;
  WrapMode wrap = WrapMode::once;

  float length() const;
  float normalized_time() const;
  void set_normalized_time(float n);
};

// Samples bound tracks of one or more clips onto objects; shared by the
// animation player and the animator.
class ClipSampler {
 public:
  struct Binding {
    Ref target;
    AnimProperty property;
    float sum = 0;
    float weight = 0;
  };
  // Resolves the tracks of clip below root once; later samples reuse them.
  int bind(GameObject& root, const AnimationClip& clip);
  void begin();
  void add(int clip_binding, const AnimationClip& clip, float t, float weight);
  void apply();
  void apply_sprites(GameObject& root, const AnimationClip& clip, float t);

 private:
  struct ClipBinding {
    const AnimationClip* clip;
    std::vector<int> track_to_binding;  // per track: index into bindings_, -1 unresolved
  };
  std::vector<ClipBinding> clip_bindings_;
  std::vector<Binding> bindings_;
};

// Fires the events of a clip passed between two times (either direction).
void fire_events(GameObject& owner, const AnimationClip& clip, float from, float to);
// Where a time lands for a wrap mode; sets `finished` for once when past the end.
float wrap_time(float t, float length, WrapMode wrap, bool& finished);

class AnimationPlayer : public Component {
 public:
  void add_clip(AnimationClipPtr clip, const std::string& name = {});
  bool has_clip(const std::string& name) const { return find(name) != nullptr; }
  // The state of a clip; null when the player has no such clip.
  AnimState* state(const std::string& name);
  AnimState& operator[](const std::string& name);  // logs "animation.no_clip" and returns a dummy

  // Plays a clip alone: others stop at once. Its time stays where it is
  // (a clip that finished is back at 0). Returns false for an unknown clip.
  bool play(const std::string& name);
  // Fades the clip in over `fade` seconds and the others out.
  bool cross_fade(const std::string& name, float fade = 0.3f);
  void rewind(const std::string& name);
  void rewind();
  void stop(const std::string& name);
  void stop();
  bool is_playing(const std::string& name) const;
  bool is_playing() const;
  const std::vector<AnimState>& states() const { return states_; }
  std::vector<std::string> playing_clips() const;
  // Plays this clip when the object first becomes active.
  std::string default_clip;
  bool play_automatically = false;

  // Advances the playing clips by dt game seconds, fires events and samples.
  void advance(float dt);
  void on_activate() override;
  void on_deactivate() override;

 private:
  const AnimState* find(const std::string& name) const;
  AnimState* find(const std::string& name);
  void report_play(const AnimState& s, const char* how);
  std::vector<AnimState> states_;
  std::vector<int> binding_of_state_;
  ClipSampler sampler_;
  bool started_ = false;
  int slot_ = -1;
  AnimState dummy_;
};

}  // namespace scene
