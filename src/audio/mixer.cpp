// mixer.cpp: commands from the main thread, voices, group buses and the
// master stage of mixer.h.
#include "audio/mixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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

void Mixer::render_voice(Voice& v, float* left, float* right, int n) {
  const std::int16_t* d = v.data;
  const std::int64_t len = v.frames;
  const int ch = v.channels;
  const double step = v.rate_ratio * v.pitch;
  double pos = v.pos;
  float gain = v.gain;
  const float target = v.target;
  const bool loop = v.loop;
  bool ended = false;
  // One sample of channel c at frame i, wrapping for a loop, silence around a one-shot.
  auto at = [&](std::int64_t i, int c) -> float {
    if (i < 0 || i >= len) {
      if (!loop) return 0.0f;
      i %= len;
      if (i < 0) i += len;
    }
    return d[i * ch + c] * kInt16Scale;
  };
  for (int k = 0; k < n; ++k) {
    if (!loop && pos >= static_cast<double>(len)) {
      ended = true;
      break;
    }
    if (gain != target) {
      float diff = target - gain;
      gain = std::fabs(diff) <= ramp_step_ ? target : gain + (diff > 0 ? ramp_step_ : -ramp_step_);
    }
    std::int64_t i = static_cast<std::int64_t>(pos);
    float t = static_cast<float>(pos - static_cast<double>(i));
    float l, r;
    if (i >= 1 && i + 2 < len) {
      const std::int16_t* p = d + (i - 1) * ch;
      l = cubic(p[0] * kInt16Scale, p[ch] * kInt16Scale, p[2 * ch] * kInt16Scale, p[3 * ch] * kInt16Scale, t);
      r = ch == 1 ? l
                  : cubic(p[1] * kInt16Scale, p[ch + 1] * kInt16Scale, p[2 * ch + 1] * kInt16Scale,
                          p[3 * ch + 1] * kInt16Scale, t);
    } else {
      l = cubic(at(i - 1, 0), at(i, 0), at(i + 1, 0), at(i + 2, 0), t);
      r = ch == 1 ? l : cubic(at(i - 1, 1), at(i, 1), at(i + 1, 1), at(i + 2, 1), t);
    }
    left[k] += l * gain;
    right[k] += r * gain;
    pos += step;
    if (loop && pos >= static_cast<double>(len)) pos = std::fmod(pos, static_cast<double>(len));
    if (v.stopping && gain == 0.0f) {
      ended = true;
      break;
    }
  }
  v.pos = pos;
  v.gain = gain;
  if (ended) release(v);
}

void Mixer::mix_block(float* out, int frames, int channels) {
  const std::size_t n = static_cast<std::size_t>(frames);
  for (auto& b : buses_) {
    std::fill_n(b.left.begin(), n, 0.0f);
    std::fill_n(b.right.begin(), n, 0.0f);
  }
  for (auto& v : voices_)
    if (v.playing) {
      Bus& b = buses_[static_cast<std::size_t>(v.group)];
      render_voice(v, b.left.data(), b.right.data(), frames);
    }
  std::fill_n(master_l_.begin(), n, 0.0f);
  std::fill_n(master_r_.begin(), n, 0.0f);
  for (auto& b : buses_) {
    for (std::size_t i = 0; i < n; ++i) {
      master_l_[i] += b.left[i] * b.dry;
      master_r_[i] += b.right[i] * b.dry;
    }
    if (!b.reverb && !b.echo) continue;
    for (std::size_t i = 0; i < n; ++i) send_[i] = 0.5f * (b.left[i] + b.right[i]);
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
  const std::size_t ch = static_cast<std::size_t>(channels);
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
