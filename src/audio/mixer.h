// mixer.h: the game's mixer, shared by every backend (the desktop's SDL audio
// callback, the browser's Web Audio later, Capture in tests and the headless
// runner). It is the engine's scene::AudioSink: the world starts, stops and
// updates voices on the main thread, and the backend's audio thread calls
// mix() for the samples.
//
// Threads: the main thread turns each call into a command on a fixed-capacity
// lock-free ring (commands the ring cannot take yet wait on the main thread,
// in order, and go at the next call or collect()). mix() takes the commands at
// the start of each call, mixes, and hands the samples of ended voices back
// through a second ring, so the audio thread never locks, allocates or frees.
// Clips are decoded on the main thread before their first start (wav.h).
//
// Sound: up to `voices` voices, each a clip resampled (cubic) by its source's
// pitch, at its volume, looping seamlessly or played once; stops, steals and
// volume changes ramp over a few milliseconds so they do not click. Voices go
// to output groups by the source's output name; each group passes its direct
// sound and feeds its own reverb and echoes (group_settings.h). A master
// limiter keeps the sum within full scale.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/group_settings.h"
#include "audio/limiter.h"
#include "audio/spsc_ring.h"
#include "audio/wav.h"
#include "scene/audio_source.h"

namespace audio {

class Echo;
class Reverb;

struct MixerSettings {
  int sample_rate = 44100;  // of the output
  int voices = 64;          // playing at once; a start beyond steals the oldest one-shot
  // Output groups. The first is the default one: sources that name no group,
  // "default" (or "DefaultEff"), or a group not in this list play there.
  std::vector<GroupSettings> groups = {dry_group(), forest_group(), city_group()};
  LimiterSettings limiter;
  float fade_ms = 5;  // ramp of a stop, a steal and a volume change
  // A stop that reaches a one-shot this close to its end lets it finish:
  // the engine ends a voice by its own clock when the clip's length has
  // passed, and that clock runs up to a frame and a device buffer ahead of
  // what has been heard; cutting there would clip the end of every tail.
  float end_grace_ms = 100;
  // Clip categories heard dry, in the default group, whatever group their
  // source names: a case landing on the floor at one's feet has no place in
  // the forest's or the city's reverb.
  std::vector<std::string> dry_categories = {"landing"};
};

// How a voice plays, for Mixer::play (AudioSource callers get these from the source).
struct VoiceParams {
  float volume = 1;         // linear
  float source_volume = 1;  // the source's own volume; later updates scale the voice by its change
  float pitch = 1;          // playback speed; 0.5 an octave down and twice as long
  bool loop = false;
  std::string_view group;   // output group name
};

class Mixer : public scene::AudioSink {
 public:
  static constexpr int kBlock = 256;  // frames mixed per inner step

  explicit Mixer(MixerSettings settings = {});
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // scene::AudioSink (main thread).
  void start(long voice, const scene::AudioSource& src, const scene::AudioClip& clip, float volume,
             bool loop) override;
  void stop(long voice) override;
  void update(long voice, const scene::AudioSource& src) override;

  // Main thread: a voice not tied to an AudioSource. `voice` must be unique
  // among playing voices (the engine's ids are positive; use negative ones
  // here to stay clear of them). False when the clip cannot be decoded.
  bool play(long voice, const scene::AudioClip& clip, const VoiceParams& params);
  // Main thread: a playing voice's new pitch and its source's new volume.
  void update(long voice, float pitch, float source_volume);
  // Main thread, once a frame: releases the clips of voices that ended and
  // sends commands the ring could not take before. Every call above does it too.
  void collect();
  // Main thread: the index of a group by name (see MixerSettings::groups), -1 when unknown.
  int group_index(std::string_view name) const;
  // Commands waiting on the main thread for room in the ring.
  std::size_t held_back() const { return pending_.size(); }

  // Touch-to-sound: the backend marks a touch (its event's time on the
  // steady clock) while the frame that handles it runs, and clears the mark
  // after it. The first voice started under a mark is timed on the audio
  // thread when its first sample is mixed.
  void mark_touch(std::chrono::steady_clock::time_point at) { touch_ns_ = ns_of(at); }
  void clear_touch() { touch_ns_ = 0; }
  struct TouchToSound {
    long count = 0;              // touches timed so far
    std::int64_t touch_ns = 0;   // the last one's event, steady clock
    std::int64_t mixed_ns = 0;   // when its first sample was mixed
    double ms() const { return static_cast<double>(mixed_ns - touch_ns) / 1e6; }
  };
  // Any thread: the last touch timed (count 0: none yet).
  TouchToSound last_touch_to_sound() const;
  static std::int64_t ns_of(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  }

  // Audio thread: `frames` interleaved frames of `channels` channels into
  // `out` (overwritten; 1 channel gets the mono sum, more than 2 get silence
  // beyond the first two). Commands sent before the call take effect at its
  // first frame.
  void mix(float* out, int frames, int channels);

  // Any thread: snapshots written by mix().
  int active_voices() const { return active_.load(std::memory_order_relaxed); }
  long stolen_voices() const { return stolen_.load(std::memory_order_relaxed); }
  std::int64_t mixed_frames() const { return mixed_.load(std::memory_order_relaxed); }
  // Any thread: master gain, linear, applied before the limiter.
  void set_master_volume(float v) { master_.store(v, std::memory_order_relaxed); }

  const MixerSettings& settings() const { return settings_; }
  int sample_rate() const { return settings_.sample_rate; }

 private:
  struct Command {
    enum Kind : std::uint8_t { none, start, stop, update };
    Kind kind = none;
    long voice = 0;
    SamplesPtr samples;  // start
    int channels = 1;
    double rate_ratio = 1;  // clip rate / output rate
    float volume = 1, source_volume = 1, pitch = 1;
    bool loop = false;
    int group = 0;
    std::int64_t touch_ns = 0;  // start: the touch that caused it, 0 for none
  };
  struct Voice {
    SamplesPtr samples;  // held until handed back; a slot is free when it is null
    const std::int16_t* data = nullptr;
    std::int64_t frames = 0;
    int channels = 1;
    long id = 0;
    bool playing = false;
    bool stopping = false;
    bool loop = false;
    int group = 0;
    double pos = 0;         // frames into the clip
    double rate_ratio = 1;  // clip rate / output rate
    float pitch = 1;
    float gain = 0, target = 0;  // current and wanted linear gain
    float scale = 1;             // voice volume / source volume at the start
    std::uint64_t order = 0;     // start order, for stealing
  };
  struct Bus {
    std::vector<float> left, right;
    std::unique_ptr<Reverb> reverb;
    std::unique_ptr<Echo> echo;
    float dry = 1;
    float echo_to_reverb = 0;
    bool fed = false;  // a voice played into it this block
  };

  void send(Command&& c);
  // Audio thread.
  // False when a start found no slot (see mix()); `c` is then untouched.
  bool apply(Command& c);
  Voice* find_voice(long id);
  Voice* free_slot();
  void begin_stop(Voice& v);
  void release(Voice& v);
  // Adds n frames of a voice to a bus; releases it when it ends.
  void render_voice(Voice& v, float* left, float* right, int n);
  bool render_one(Voice& v, float& left, float& right);
  static float sample_at(const Voice& v, std::int64_t i, int c);
  void mix_block(float* out, int frames, int channels);

  MixerSettings settings_;
  // On the heap: large, and stacks are small in the browser build.
  std::unique_ptr<SpscRing<Command, 1024>> commands_;
  std::unique_ptr<SpscRing<SamplesPtr, 256>> returns_;
  // Main thread only.
  std::deque<Command> pending_;
  std::set<std::string, std::less<>> warned_groups_;
  std::int64_t touch_ns_ = 0;
  // Audio thread only.
  std::vector<Voice> voices_;  // `voices` + room for voices fading out
  std::vector<Bus> buses_;
  std::vector<float> master_l_, master_r_, send_, echo_mono_;
  Limiter limiter_;
  float ramp_step_;
  double end_grace_frames_;
  std::uint64_t next_order_ = 0;
  Command deferred_;  // a start that found no slot, tried again first next time
  bool has_deferred_ = false;
  // Shared snapshots.
  std::atomic<int> active_{0};
  std::atomic<long> stolen_{0};
  std::atomic<std::int64_t> mixed_{0};
  std::atomic<float> master_{1};
  // The last touch timed; the count is written last (a reader that sees it
  // sees the times of that touch or a later one).
  std::int64_t timed_touch_ns_ = 0;  // audio thread: the touch last timed
  std::atomic<std::int64_t> touch_at_{0}, touch_mixed_at_{0};
  std::atomic<long> touches_{0};
};

}  // namespace audio
