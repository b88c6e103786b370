// gb-soundgen: recipe renderer (see renderer.h). Randomness comes from seeds
// derived from the recipe seed, the variation, the layer's position and the
// group instance, so adding a layer does not change the noise of the others.
#include "soundgen/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace gb::soundgen {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

struct Context {
  double pitch = 1;  // multiplies every frequency
  double gain = 1;   // multiplies the layer's gain
  double tail = 1;   // multiplies every envelope tail
  double filter = 1;  // multiplies every filter cut-off
  double delay = 1;   // multiplies every delay
  std::uint64_t seed = 0;
  size_t end = 0;  // samples: where a layer with no envelope stops
};

Envelope scaled(const Envelope& e, double tail) {
  Envelope out = e;
  out.tail *= tail;
  return out;
}

std::vector<double> instance_times(const Layer& l) {
  if (!l.times.empty()) return l.times;
  if (l.scatter.count > 0) return {};  // drawn at render time; extent uses scatter.to
  return {0.0};
}

// Seconds from the layer's own start (after its delay) to its end.
double local_extent(const Layer& l, double tail) {
  if (l.envelope) return scaled(*l.envelope, tail).total();
  if (l.kind != LayerKind::Group) return kForever;
  double last = l.scatter.count > 0 ? l.scatter.to : 0.0;
  for (double t : l.times) last = std::max(last, t);
  double child = 0;
  for (const Layer& c : l.layers) child = std::max(child, c.delay + local_extent(c, tail));
  return last + child;
}

double glide_at(const Glide& g, double t, double length) {
  if (g.to <= 0) return g.freq;
  double span = g.sweep > 0 ? g.sweep : length;
  double u = span > 0 ? std::min(t / span, 1.0) : 1.0;
  return g.freq * std::pow(g.to / g.freq, u);
}

void render_layer(const Layer& l, const Context& ctx, size_t start, std::vector<double>& out);

// The mix of a group's instances, `n` samples long from the group's start.
std::vector<double> render_group_source(const Layer& l, const Context& ctx, size_t n) {
  std::vector<double> mix(n, 0.0);
  Rng rng(mix_seed(ctx.seed, 0x6a09e667));
  std::vector<double> times = instance_times(l);
  if (times.empty())
    for (int i = 0; i < l.scatter.count; ++i) times.push_back(rng.uniform(l.scatter.from, l.scatter.to));
  for (size_t j = 0; j < times.size(); ++j) {
    Context c = ctx;
    c.seed = mix_seed(ctx.seed, j + 1);
    c.pitch = ctx.pitch * (1.0 + l.jitter_pitch * rng.bipolar());
    c.gain = 1.0 + l.jitter_gain * rng.bipolar();
    c.end = n;
    size_t at = size_t(std::llround(times[j] * kSampleRate));
    for (size_t i = 0; i < l.layers.size(); ++i) {
      Context child = c;
      child.seed = mix_seed(c.seed, i + 1);
      render_layer(l.layers[i], child, at, mix);
    }
  }
  return mix;
}

void render_layer(const Layer& l, const Context& ctx, size_t start, std::vector<double>& out) {
  const size_t s0 = start + size_t(std::llround(l.delay * ctx.delay * kSampleRate));
  const size_t limit = std::min(out.size(), ctx.end);
  if (s0 >= limit) return;
  double seconds = local_extent(l, ctx.tail);
  size_t n = limit - s0;
  if (seconds != kForever) n = std::min(n, size_t(std::ceil(seconds * kSampleRate)));
  const double length = double(n) / kSampleRate;

  std::vector<double> source;
  if (l.kind == LayerKind::Group) source = render_group_source(l, ctx, n);
  Oscillator osc(l.wave, l.phase);
  Noise noise(l.colour, mix_seed(ctx.seed, 0xbb67ae85));

  std::vector<Filter> filters;
  for (const FilterSpec& f : l.filters) {
    filters.emplace_back(f.type);
    filters.back().set(f.cutoff.freq * ctx.pitch * ctx.filter, f.q);
  }
  const std::optional<Envelope> env = l.envelope ? std::optional(scaled(*l.envelope, ctx.tail)) : std::nullopt;
  const double gain = l.gain * ctx.gain;

  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kSampleRate;
    double x;
    switch (l.kind) {
      case LayerKind::Tone:
        x = osc.next(glide_at(l.pitch, t, length) * ctx.pitch);
        break;
      case LayerKind::Noise:
        x = noise.next();
        break;
      default:
        x = source[i];
        break;
    }
    for (size_t k = 0; k < filters.size(); ++k) {
      const FilterSpec& f = l.filters[k];
      if (f.cutoff.to > 0 && i % 16 == 0) filters[k].set(glide_at(f.cutoff, t, length) * ctx.pitch * ctx.filter, f.q);
      x = filters[k].process(x);
    }
    double g = gain;
    if (env) g *= env->at(t);
    if (l.tremolo.depth > 0)
      g *= 1.0 - l.tremolo.depth * (0.5 - 0.5 * std::cos(2.0 * kPi * (l.tremolo.rate * t + l.tremolo.phase)));
    out[s0 + i] += soft_clip(x * g, l.drive);
  }
}

bool has_end(const Layer& l) { return local_extent(l, 1.0) != kForever; }

double echo_tail(const Echo& e) {
  if (e.time <= 0 || e.mix <= 0) return 0;
  if (e.feedback <= 0) return e.time;
  return e.time * (1.0 + std::log(0.001) / std::log(e.feedback));
}

void apply_echo(const Echo& e, std::vector<double>& x) {
  if (e.time <= 0 || e.mix <= 0) return;
  const size_t d = size_t(std::llround(e.time * kSampleRate));
  std::vector<double> repeats(x.size(), 0.0);
  Filter lp(FilterType::LowPass1);
  if (e.lowpass > 0) lp.set(e.lowpass, 0.7071);
  for (size_t n = d; n < x.size(); ++n) {
    double v = x[n - d] + e.feedback * repeats[n - d];
    repeats[n] = e.lowpass > 0 ? lp.process(v) : v;
  }
  for (size_t n = 0; n < x.size(); ++n) x[n] += e.mix * repeats[n];
}

std::vector<double> render_variation(const Recipe& r, int variation) {
  const std::string where = r.file + ": sound '" + r.name + "'";
  const std::uint64_t seed = mix_seed(r.seed, std::uint64_t(variation));
  Rng vary(mix_seed(seed, 0x3c6ef372));
  const double pitch = 1.0 + r.vary_pitch * vary.bipolar();
  const double tail = 1.0 + r.vary_tail * vary.bipolar();

  double natural = 0;  // seconds until the last enveloped layer ends
  for (size_t i = 0; i < r.layers.size(); ++i) {
    const Layer& l = r.layers[i];
    if (!has_end(l)) {
      if (r.duration <= 0)
        throw std::runtime_error(where + ": layer " + std::to_string(i + 1) +
                                 " has no envelope, so the sound needs a 'duration'");
      if (r.loop == LoopMode::Wrap)
        throw std::runtime_error(where + ": layer " + std::to_string(i + 1) +
                                 " has no envelope; a wrap loop needs every layer to end (use crossfade)");
      continue;
    }
    natural = std::max(natural, l.delay * (1 + r.vary_delay) + local_extent(l, tail));
  }

  const size_t loop_len = size_t(std::llround(r.duration * kSampleRate));
  const size_t crossfade = size_t(std::llround(r.crossfade * kSampleRate));
  double seconds = 0;
  switch (r.loop) {
    case LoopMode::None:
      seconds = (r.duration > 0 ? r.duration : natural + echo_tail(r.echo));
      break;
    case LoopMode::Crossfade:
      seconds = r.duration + r.crossfade;
      break;
    case LoopMode::Wrap:
      seconds = std::max(r.duration, natural) + echo_tail(r.echo);
      break;
  }
  size_t total = std::max<size_t>(1, size_t(std::ceil(seconds * kSampleRate)));
  if (r.loop == LoopMode::Crossfade) total = loop_len + crossfade;

  std::vector<double> x(total, 0.0);
  for (size_t i = 0; i < r.layers.size(); ++i) {
    Context ctx;
    ctx.pitch = pitch;
    ctx.tail = tail;
    ctx.gain = 1.0 + r.vary_gain * vary.bipolar();
    // drawn only when asked for, so that older recipes render as they did
    if (r.vary_filter > 0) ctx.filter = 1.0 + r.vary_filter * vary.bipolar();
    if (r.vary_delay > 0) ctx.delay = 1.0 + r.vary_delay * vary.bipolar();
    ctx.seed = mix_seed(seed, i + 1);
    ctx.end = total;
    render_layer(r.layers[i], ctx, 0, x);
  }

  apply_echo(r.echo, x);
  if (r.drive > 0)
    for (double& v : x) v = soft_clip(v, r.drive);
  if (r.highpass > 0) {
    Filter dc(FilterType::HighPass1);
    dc.set(r.highpass, 0.7071);
    for (double& v : x) v = dc.process(v);
  }

  switch (r.loop) {
    case LoopMode::Crossfade: {
      // The part rendered past the loop's end fades out over the start while
      // the start fades in: the last sample of the loop is followed, on
      // repeat, by the sample that followed it when rendered.
      std::vector<double> y(x.begin(), x.begin() + std::ptrdiff_t(loop_len));
      for (size_t i = 0; i < crossfade && i < loop_len; ++i) {
        double a = (double(i) / double(crossfade)) * kPi / 2.0;
        y[i] = x[i] * std::sin(a) + x[loop_len + i] * std::cos(a);
      }
      return y;
    }
    case LoopMode::Wrap: {
      // Events ringing past the end continue at the start.
      std::vector<double> y(loop_len, 0.0);
      for (size_t i = 0; i < x.size(); ++i) y[i % loop_len] += x[i];
      return y;
    }
    case LoopMode::None:
      break;
  }
  return x;
}

}  // namespace

double loudest_50ms_db(const std::vector<double>& x, int rate) {
  const size_t win = size_t(0.05 * rate);
  double sum = 0, best = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sum += x[i] * x[i];
    if (i >= win) sum -= x[i - win] * x[i - win];
    best = std::max(best, sum / double(win));
  }
  return 10.0 * std::log10(best + 1e-12);
}

// A sound made at kSampleRate brought down to `rate`: low-passed below the
// new Nyquist frequency, then every n-th sample. A loop is filtered as a
// ring (a first pass over it sets the filters' state), so its join stays
// seamless.
std::vector<double> decimated(const std::vector<double>& x, int rate, bool loop) {
  const size_t n = size_t(kSampleRate / rate);
  if (n <= 1 || x.empty()) return x;
  std::vector<Filter> lp;
  for (int k = 0; k < 3; ++k) {
    lp.emplace_back(FilterType::LowPass);
    lp.back().set(0.42 * rate, 0.7071);
  }
  auto run = [&](double v) {
    for (Filter& f : lp) v = f.process(v);
    return v;
  };
  if (loop)
    for (double v : x) run(v);
  std::vector<double> out;
  out.reserve(x.size() / n + 1);
  for (size_t i = 0; i < x.size(); ++i) {
    const double v = run(x[i]);
    if (i % n == 0) out.push_back(v);
  }
  return out;
}

std::vector<RenderedSound> render_recipe(const Recipe& r) {
  std::vector<std::string> names = r.output_names();
  std::vector<std::vector<double>> raw;
  double peak = 0;
  for (size_t v = 0; v < names.size(); ++v) {
    raw.push_back(decimated(render_variation(r, int(v + 1)), r.rate, r.loop != LoopMode::None));
    for (double s : raw.back()) peak = std::max(peak, std::fabs(s));
  }
  if (!std::isfinite(peak)) throw std::runtime_error(r.file + ": sound '" + r.name + "' renders to a non-finite value");
  double g = peak > 0 ? r.peak / peak : 1.0;
  if (r.loudness && peak > 0) {
    double db = 0;
    for (const auto& x : raw) db += loudest_50ms_db(x, r.rate);
    g = std::pow(10.0, (*r.loudness - db / double(raw.size())) / 20.0);
    if (g * peak > 1.0)
      throw std::runtime_error(r.file + ": sound '" + r.name + "': at loudness " + std::to_string(*r.loudness) +
                               " dB its peak passes full scale; lower it or tame the attack");
  }

  std::vector<RenderedSound> out;
  for (size_t v = 0; v < names.size(); ++v) {
    std::vector<double>& x = raw[v];
    for (double& s : x) s *= g;
    if (r.loop == LoopMode::None) {
      // One-shots: cut the inaudible end, then fade the last 5 ms so that a
      // cut or a fixed duration never ends on a step.
      if (r.duration <= 0) {
        size_t last = x.size();
        while (last > 1 && std::fabs(x[last - 1]) < 0.5 / 32767.0) --last;
        x.resize(last);
      }
      size_t fade = std::min(x.size(), size_t(0.005 * r.rate));
      for (size_t i = 0; i < fade; ++i) x[x.size() - 1 - i] *= double(i) / double(fade);
    }
    RenderedSound s;
    s.name = names[v];
    s.category = r.category;
    s.rate = r.rate;
    s.samples.assign(x.begin(), x.end());
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace gb::soundgen
