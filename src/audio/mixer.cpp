// mixer.cpp: commands from the main thread, voices, group buses and the
// master stage of mixer.h.
#include "audio/mixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "audio/echo.h"
#include "audio/reverb.h"
#include "scene/log.h"

namespace audio {

namespace {

constexpr int kFadeSlots = 16;  // voices that may be fading out beyond `voices`
constexpr float kMaxPitch = 16;
constexpr float kInt16Scale = 1.0f / 32768.0f;

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

float clean_pitch(float p) {
  p = std::fabs(p);  // a negative pitch plays forwards, as the source's clock counts it
  if (!(p <= kMaxPitch)) p = p > kMaxPitch ? kMaxPitch : 1;  // also NaN
  return p;
}

float clean_volume(float v) { return v > 0 ? v : 0; }  // also NaN -> 0

// Catmull-Rom through x0..x1 at t in [0, 1), xm1 and x2 the neighbours.
inline float cubic(float xm1, float x0, float x1, float x2, float t) {
  float c1 = 0.5f * (x1 - xm1);
  float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

MixerSettings normalized(MixerSettings s) {
  if (s.sample_rate <= 0) s.sample_rate = 44100;
  s.voices = std::clamp(s.voices, 1, 1024);
  if (s.groups.empty()) s.groups.push_back(dry_group());
  return s;
}

}  // namespace

Mixer::Mixer(MixerSettings settings)
    : settings_(normalized(std::move(settings))),
      commands_(std::make_unique<SpscRing<Command, 1024>>()),
      returns_(std::make_unique<SpscRing<SamplesPtr, 256>>()),
      limiter_(settings_.sample_rate, settings_.limiter) {
  int rate = settings_.sample_rate;
  voices_.resize(static_cast<std::size_t>(settings_.voices + kFadeSlots));
  for (const auto& g : settings_.groups) {
    Bus b;
    b.left.assign(kBlock, 0.0f);
    b.right.assign(kBlock, 0.0f);
    b.dry = g.dry;
    if (g.reverb_send > 0) b.reverb = std::make_unique<Reverb>(rate, g);
    if (g.echo_send > 0 && !g.echoes.empty()) b.echo = std::make_unique<Echo>(rate, g);
    b.echo_to_reverb = b.echo && b.reverb ? g.echo_to_reverb : 0.0f;
    buses_.push_back(std::move(b));
  }
  master_l_.assign(kBlock, 0.0f);
  master_r_.assign(kBlock, 0.0f);
  send_.assign(kBlock, 0.0f);
  echo_mono_.assign(kBlock, 0.0f);
  ramp_step_ = 1.0f / std::max(1.0f, settings_.fade_ms * 0.001f * static_cast<float>(rate));
  end_grace_frames_ = std::max(0.0f, settings_.end_grace_ms) * 0.001 * rate;
}

Mixer::~Mixer() = default;

// ---- main thread ----

int Mixer::group_index(std::string_view name) const {
  if (name.empty() || same_name(name, "default") || same_name(name, "defaulteff")) return 0;
  for (std::size_t i = 0; i < settings_.groups.size(); ++i)
    if (same_name(name, settings_.groups[i].name)) return static_cast<int>(i);
  return -1;
}

void Mixer::collect() {
  SamplesPtr done;
  while (returns_->pop(done)) done.reset();
  while (!pending_.empty() && commands_->push(std::move(pending_.front()))) pending_.pop_front();
}

void Mixer::send(Command&& c) {
  collect();
  if (!pending_.empty() || !commands_->push(std::move(c))) pending_.push_back(std::move(c));
}

bool Mixer::play(long voice, const scene::AudioClip& clip, const VoiceParams& p) {
  if (!ensure_samples(clip)) return false;
  int group = group_index(p.group);
  if (group < 0) {
    if (warned_groups_.insert(std::string(p.group)).second)
      scene::log().warning("audio.unknown_group", "output group \"" + std::string(p.group) + "\" is not one of the mixer's; " +
                                                      "its sounds play in \"" + settings_.groups[0].name + "\"");
    group = 0;
  }
  Command c;
  c.kind = Command::start;
  c.voice = voice;
  c.samples = clip.samples;
  c.channels = std::clamp(clip.channels, 1, 2);
  c.rate_ratio = static_cast<double>(clip.sample_rate) / settings_.sample_rate;
  c.volume = clean_volume(p.volume);
  c.source_volume = clean_volume(p.source_volume);
  c.pitch = clean_pitch(p.pitch);
  c.loop = p.loop;
  c.group = group;
  c.touch_ns = touch_ns_;
  send(std::move(c));
  return true;
}

void Mixer::start(long voice, const scene::AudioSource& src, const scene::AudioClip& clip, float volume, bool loop) {
  const bool dry = std::find(settings_.dry_categories.begin(), settings_.dry_categories.end(), clip.category) !=
                   settings_.dry_categories.end();
  play(voice, clip, VoiceParams{volume, src.volume, src.pitch(), loop, dry ? std::string_view() : std::string_view(src.output)});
}

void Mixer::stop(long voice) {
  Command c;
  c.kind = Command::stop;
  c.voice = voice;
  send(std::move(c));
}

void Mixer::update(long voice, float pitch, float source_volume) {
  Command c;
  c.kind = Command::update;
  c.voice = voice;
  c.pitch = clean_pitch(pitch);
  c.source_volume = clean_volume(source_volume);
  send(std::move(c));
}

void Mixer::update(long voice, const scene::AudioSource& src) { update(voice, src.pitch(), src.volume); }

Mixer::TouchToSound Mixer::last_touch_to_sound() const {
  TouchToSound t;
  t.count = touches_.load(std::memory_order_acquire);
  t.touch_ns = touch_at_.load(std::memory_order_relaxed);
  t.mixed_ns = touch_mixed_at_.load(std::memory_order_relaxed);
  return t;
}

// ---- audio thread ----

Mixer::Voice* Mixer::find_voice(long id) {
  for (auto& v : voices_)
    if (v.playing && !v.stopping && v.id == id) return &v;
  return nullptr;
}

void Mixer::begin_stop(Voice& v) {
  v.stopping = true;
  v.target = 0;
}

void Mixer::release(Voice& v) {
  v.playing = false;
  v.stopping = false;
  v.data = nullptr;
  // A full return ring keeps the samples here; the next mix() tries again.
  if (v.samples && returns_->push(std::move(v.samples))) v.samples = nullptr;
}

Mixer::Voice* Mixer::free_slot() {
  for (auto& v : voices_)
    if (!v.playing && !v.samples) return &v;
  // Every slot busy (fading voices, or samples the main thread has not
  // taken back): cut the quietest fading voice short.
  Voice* quietest = nullptr;
  for (auto& v : voices_)
    if (v.playing && v.stopping && (!quietest || v.gain < quietest->gain)) quietest = &v;
  if (!quietest) return nullptr;
  release(*quietest);
  return quietest->samples ? nullptr : quietest;
}

bool Mixer::apply(Command& c) {
  switch (c.kind) {
    case Command::start: {
      if (Voice* old = find_voice(c.voice)) begin_stop(*old);
      int live = 0;
      Voice* oldest_shot = nullptr;
      Voice* oldest = nullptr;
      for (auto& v : voices_) {
        if (!v.playing || v.stopping) continue;
        ++live;
        if (!oldest || v.order < oldest->order) oldest = &v;
        if (!v.loop && (!oldest_shot || v.order < oldest_shot->order)) oldest_shot = &v;
      }
      if (live >= settings_.voices) {
        begin_stop(oldest_shot ? *oldest_shot : *oldest);
        stolen_.fetch_add(1, std::memory_order_relaxed);
      }
      Voice* v = free_slot();
      // Only when every slot holds samples the main thread has not taken
      // back (it stopped collecting): wait rather than free them here.
      if (!v) return false;
      v->samples = std::move(c.samples);
      v->data = v->samples->data();
      v->channels = c.channels;
      v->frames = static_cast<std::int64_t>(v->samples->size() / static_cast<std::size_t>(c.channels));
      v->id = c.voice;
      v->playing = v->frames > 0;
      v->stopping = false;
      v->loop = c.loop;
      v->group = std::clamp(c.group, 0, static_cast<int>(buses_.size()) - 1);
      v->pos = 0;
      v->rate_ratio = c.rate_ratio;
      v->pitch = c.pitch;
      v->scale = c.source_volume > 0 ? c.volume / c.source_volume : 1;
      v->gain = v->target = c.volume;  // no fade in: a shot's attack stays sharp
      v->order = next_order_++;
      if (!v->playing) release(*v);
      // Commands are taken at the start of mix(): its first frame is now.
      if (c.touch_ns != 0 && c.touch_ns != timed_touch_ns_) {
        timed_touch_ns_ = c.touch_ns;
        touch_at_.store(c.touch_ns, std::memory_order_relaxed);
        touch_mixed_at_.store(ns_of(std::chrono::steady_clock::now()), std::memory_order_relaxed);
        touches_.fetch_add(1, std::memory_order_release);
      }
      break;
    }
    case Command::stop:
      if (Voice* v = find_voice(c.voice)) {
        double step = v->rate_ratio * v->pitch;
        bool ending = !v->loop && step > 0 &&
                      (static_cast<double>(v->frames) - v->pos) / step <= end_grace_frames_;
        if (!ending) begin_stop(*v);
      }
      break;
    case Command::update:
      if (Voice* v = find_voice(c.voice)) {
        v->pitch = c.pitch;
        v->target = c.source_volume * v->scale;
      }
      break;
    case Command::none:
      break;
  }
  return true;
}

// One sample of channel c at frame i, wrapping for a loop, silence around a one-shot.
float Mixer::sample_at(const Voice& v, std::int64_t i, int c) {
  if (i < 0 || i >= v.frames) {
    if (!v.loop) return 0.0f;
    i %= v.frames;
    if (i < 0) i += v.frames;
  }
  return v.data[i * v.channels + c] * kInt16Scale;
}

// The careful way, one output frame: the gain ramp, reads that may fall
// outside the clip, the loop's wrap. False when the voice has ended.
bool Mixer::render_one(Voice& v, float& left, float& right) {
  if (!v.loop && v.pos >= static_cast<double>(v.frames)) return false;
  if (v.gain != v.target) {
    float diff = v.target - v.gain;
    v.gain = std::fabs(diff) <= ramp_step_ ? v.target : v.gain + (diff > 0 ? ramp_step_ : -ramp_step_);
  }
  const std::int64_t i = static_cast<std::int64_t>(v.pos);
  const float t = static_cast<float>(v.pos - static_cast<double>(i));
  const float l = cubic(sample_at(v, i - 1, 0), sample_at(v, i, 0), sample_at(v, i + 1, 0), sample_at(v, i + 2, 0), t);
  const float r =
      v.channels == 1 ? l : cubic(sample_at(v, i - 1, 1), sample_at(v, i, 1), sample_at(v, i + 1, 1), sample_at(v, i + 2, 1), t);
  left += l * v.gain;
  right += r * v.gain;
  v.pos += v.rate_ratio * v.pitch;
  if (v.loop && v.pos >= static_cast<double>(v.frames)) v.pos = std::fmod(v.pos, static_cast<double>(v.frames));
  return !(v.stopping && v.gain == 0.0f);
}

namespace {

// Steady stretches at a constant gain. At pitch 1 on a whole frame the cubic
// gives the sample itself, so those add the clip's samples as they are.
void add_plain(const std::int16_t* __restrict d, int ch, float g, float* __restrict left, float* __restrict right,
               int n) {
  g *= kInt16Scale;  // a power of two: the same products as converting first
  if (ch == 1) {
    for (int k = 0; k < n; ++k) {
      const float s = static_cast<float>(d[k]) * g;
      left[k] += s;
      right[k] += s;
    }
  } else {
    for (int k = 0; k < n; ++k) {
      left[k] += static_cast<float>(d[2 * k]) * g;
      right[k] += static_cast<float>(d[2 * k + 1]) * g;
    }
  }
}

// Resampled, where all four taps lie inside the clip; returns the new
// position. The cubic is linear in the samples, so it runs on them as they
// are and the scale to full scale (a power of two) goes into the gain.
template <int CH>
double add_cubic(const std::int16_t* __restrict d, double pos, double step, float g, float* __restrict left,
                 float* __restrict right, int n) {
  g *= kInt16Scale;
  for (int k = 0; k < n; ++k) {
    const std::int64_t i = static_cast<std::int64_t>(pos);
    const float t = static_cast<float>(pos - static_cast<double>(i));
    const std::int16_t* p = d + (i - 1) * CH;
    const float l = cubic(p[0], p[CH], p[2 * CH], p[3 * CH], t);
    left[k] += l * g;
    right[k] += cubic(p[1], p[CH + 1], p[2 * CH + 1], p[3 * CH + 1], t) * g;
    pos += step;
  }
  return pos;
}

// Mono: the four taps as one vector against the Catmull-Rom weights, each
// weight a cubic in t (at t = 0 they are 0, 1, 0, 0: the sample itself).
using Taps = float __attribute__((vector_size(16)));
using Taps32 = std::int32_t __attribute__((vector_size(16)));
using Taps16 = std::int16_t __attribute__((vector_size(16)));
using Taps64 = std::int64_t __attribute__((vector_size(16)));
template <>
double add_cubic<1>(const std::int16_t* __restrict d, double pos, double step, float g, float* __restrict left,
                    float* __restrict right, int n) {
  constexpr Taps a3 = {-0.5f, 1.5f, -1.5f, 0.5f}, a2 = {1.0f, -2.5f, 2.0f, -0.5f}, a1 = {-0.5f, 0.0f, 0.5f, 0.0f},
                 a0 = {0.0f, 1.0f, 0.0f, 0.0f};
  g *= kInt16Scale;
  for (int k = 0; k < n; ++k) {
    const std::int64_t i = static_cast<std::int64_t>(pos);
    const float t = static_cast<float>(pos - static_cast<double>(i));
    // Four samples widened in the vector unit: each into the top half of a
    // 32-bit lane, then shifted down with its sign.
    std::int64_t bits;
    std::memcpy(&bits, d + i - 1, sizeof bits);
    const Taps16 raw = reinterpret_cast<Taps16>(Taps64{bits, 0});
    const Taps16 wide = __builtin_shufflevector(raw, raw, 0, 0, 1, 1, 2, 2, 3, 3);
    const Taps x = __builtin_convertvector(reinterpret_cast<Taps32>(wide) >> 16, Taps);
    const Taps w = ((a3 * t + a2) * t + a1) * t + a0;
    const Taps s = x * w;
    const Taps h = s + __builtin_shufflevector(s, s, 2, 3, 2, 3);
    const float out = (h[0] + h[1]) * g;
    left[k] += out;
    right[k] += out;
    pos += step;
  }
  return pos;
}
}  // namespace

void Mixer::render_voice(Voice& v, float* left, float* right, int n) {
  const double len = static_cast<double>(v.frames);
  const double step = v.rate_ratio * v.pitch;
  int k = 0;
  while (k < n) {
    // A ramp, the first frame (its left tap is before the clip), the last
    // ones and a loop's wrap go the careful way; they are a few frames a voice.
    const bool steady = v.gain == v.target && !v.stopping;
    std::int64_t i = static_cast<std::int64_t>(v.pos);
    if (steady && step == 1.0 && v.pos == static_cast<double>(i) && i < v.frames) {
      const int run = static_cast<int>(std::min<std::int64_t>(n - k, v.frames - i));
      if (v.gain != 0.0f) add_plain(v.data + i * v.channels, v.channels, v.gain, left + k, right + k, run);
      k += run;
      v.pos += run;
      if (v.loop && v.pos >= len) v.pos = std::fmod(v.pos, len);
      continue;
    }
    if (steady && step > 0 && v.pos >= 1.0) {
      // Frames whose four taps stay inside: position + (m - 1) step <= len - 3.
      const double room = (len - 3.0 - v.pos) / step;
      if (room >= 1.0) {
        const int run = static_cast<int>(std::min<double>(n - k, std::floor(room) + 1.0));
        v.pos = v.channels == 1 ? add_cubic<1>(v.data, v.pos, step, v.gain, left + k, right + k, run)
                              : add_cubic<2>(v.data, v.pos, step, v.gain, left + k, right + k, run);
        k += run;
        continue;
      }
    }
    if (!render_one(v, left[k], right[k])) {
      release(v);
      return;
    }
    ++k;
  }
  if (!v.loop && v.pos >= len) release(v);
}

void Mixer::mix_block(float* out, int frames, int channels) {
  const std::size_t n = static_cast<std::size_t>(frames);
  // Only the buses that voices play into this block are cleared and summed;
  // a bus with no voice passes nothing but what its reverb or echoes still ring.
  for (auto& b : buses_) b.fed = false;
  for (auto& v : voices_)
    if (v.playing) {
      Bus& b = buses_[static_cast<std::size_t>(v.group)];
      if (!b.fed) {
        std::fill_n(b.left.begin(), n, 0.0f);
        std::fill_n(b.right.begin(), n, 0.0f);
        b.fed = true;
      }
      render_voice(v, b.left.data(), b.right.data(), frames);
    }
  bool sound = false;
  for (auto& b : buses_) {
    const bool ringing = (b.reverb && !b.reverb->idle()) || (b.echo && !b.echo->idle());
    if (!b.fed && !ringing) continue;
    if (!sound) {
      std::fill_n(master_l_.begin(), n, 0.0f);
      std::fill_n(master_r_.begin(), n, 0.0f);
      sound = true;
    }
    if (b.fed)
      for (std::size_t i = 0; i < n; ++i) {
        master_l_[i] += b.left[i] * b.dry;
        master_r_[i] += b.right[i] * b.dry;
      }
    if (!b.reverb && !b.echo) continue;
    if (b.fed)
      for (std::size_t i = 0; i < n; ++i) send_[i] = 0.5f * (b.left[i] + b.right[i]);
    else
      std::fill_n(send_.begin(), n, 0.0f);
    float* reverb_in = send_.data();
    if (b.echo) {
      std::fill_n(echo_mono_.begin(), n, 0.0f);
      b.echo->process(send_.data(), master_l_.data(), master_r_.data(), echo_mono_.data(), frames);
    }
    if (b.reverb) {
      if (b.echo_to_reverb > 0) {
        for (std::size_t i = 0; i < n; ++i) echo_mono_[i] = send_[i] + b.echo_to_reverb * echo_mono_[i];
        reverb_in = echo_mono_.data();
      }
      b.reverb->process(reverb_in, master_l_.data(), master_r_.data(), frames);
    }
  }
  const std::size_t ch = static_cast<std::size_t>(channels);
  if (!sound) {
    // Nothing plays and nothing rings: silence, and the limiter only lets
    // its envelope fall as the silence would.
    limiter_.pass_silence(frames);
    std::fill_n(out, n * ch, 0.0f);
    return;
  }
  float master = master_.load(std::memory_order_relaxed);
  if (master != 1.0f)
    for (std::size_t i = 0; i < n; ++i) {
      master_l_[i] *= master;
      master_r_[i] *= master;
    }
  limiter_.process(master_l_.data(), master_r_.data(), frames);
  if (channels == 1) {
    for (std::size_t i = 0; i < n; ++i) out[i] = 0.5f * (master_l_[i] + master_r_[i]);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    float* o = out + i * ch;
    o[0] = master_l_[i];
    o[1] = master_r_[i];
    for (std::size_t c = 2; c < ch; ++c) o[c] = 0.0f;
  }
}

void Mixer::mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  // Samples the return ring could not take last time.
  for (auto& v : voices_)
    if (!v.playing && v.samples && returns_->push(std::move(v.samples))) v.samples = nullptr;
  bool blocked = has_deferred_ && !apply(deferred_);
  if (!blocked) has_deferred_ = false;
  Command c;
  while (!blocked && commands_->pop(c))
    if (!apply(c)) {
      deferred_ = std::move(c);
      has_deferred_ = blocked = true;
    }
  for (int done = 0; done < frames;) {
    int n = std::min(kBlock, frames - done);
    mix_block(out + static_cast<std::size_t>(done) * static_cast<std::size_t>(channels), n, channels);
    done += n;
  }
  int live = 0;
  for (const auto& v : voices_) live += v.playing && !v.stopping;
  active_.store(live, std::memory_order_relaxed);
  mixed_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace audio
