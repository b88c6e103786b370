// figures_overlay.cpp: the overlay's lines, the frame clock, and
// Renderer::draw_figures (a dark box with the lines in white, top left).
#include "render/figures_overlay.h"

#include <algorithm>
#include <cstdio>

#include "render/renderer.h"

namespace render {

namespace {

// The arguments are all doubles, so formats may use only floating-point conversions, three at
// most; unused arguments are ignored. Text past 159 characters is cut off.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

std::vector<std::string> figure_lines(const Figures& f) {
  std::vector<std::string> lines;
  // Zero stands for no timing yet, and the test also guards the division: 16.7 ms gives 1000 /
  // 16.7, shown as 60 fps.
  if (f.frame_ms > 0)
    lines.push_back(format("frame %.1f ms (%.0f fps), slowest %.1f ms", f.frame_ms, 1000.0 / f.frame_ms,
                           f.slowest_frame_ms));
  else
    lines.push_back("frame: not timed yet");
  if (!f.sound) {
    lines.push_back("sound: no device");
  } else {
    std::string l = "sound: " + (f.device.empty() ? std::string("device") : f.device) + ", ";
    // The buffer's duration needs a sample rate, so without one only its length is shown. 512
    // frames at 48000 Hz last 10.7 ms.
    if (f.sample_rate > 0)
      l += format("%.0f-frame buffer (%.1f ms at %.0f Hz)", f.buffer_frames, 1000.0 * f.buffer_frames / f.sample_rate,
                  f.sample_rate);
    else
      l += format("%.0f-frame buffer", f.buffer_frames);
    lines.push_back(l);
    // A negative latency means none was reported; zero is printed as a real figure. The touch
    // figure below follows the same rule.
    lines.push_back(f.output_latency_ms >= 0 ? format("output latency %.1f ms (reported)", f.output_latency_ms)
                                             : std::string("output latency: the device reports none"));
  }
  lines.push_back(f.touch_to_sound_ms >= 0 ? format("touch to sound %.1f ms (to the first mixed sample)", f.touch_to_sound_ms)
                                           : std::string("touch to sound: no touch has started a sound yet"));
  return lines;
}

void FrameClock::add(double seconds) {
  // Written as a negated range so that NaN is refused as well, along with zero, negative steps and
  // gaps of ten seconds or more.
  if (!(seconds > 0 && seconds < 10)) return;
  // `frames_` is a ring: `next_` is the slot to write, and once `count_` has reached kKept each
  // new frame replaces the oldest.
  frames_[static_cast<std::size_t>(next_)] = seconds;
  next_ = (next_ + 1) % kKept;
  count_ = std::min(count_ + 1, kKept);
}

double FrameClock::mean_ms() const {
  double sum = 0;
  int n = 0;
  // Walks back from the newest frame until the times add up to a second or the kept frames run
  // out; the frame that crosses the second is included. Adding kKept keeps the index from going
  // negative: with `next_` 0 and i 1 it is kKept - 1.
  for (int i = 1; i <= count_ && sum < 1.0; ++i, ++n) sum += frames_[static_cast<std::size_t>((next_ - i + kKept) % kKept)];
  return n ? 1000.0 * sum / n : 0;
}

double FrameClock::slowest_ms() const {
  double sum = 0, slowest = 0;
  // The same window as mean_ms, so both figures speak of the same frames.
  for (int i = 1; i <= count_ && sum < 1.0; ++i) {
    const double s = frames_[static_cast<std::size_t>((next_ - i + kKept) % kKept)];
    sum += s;
    slowest = std::max(slowest, s);
  }
  return 1000.0 * slowest;
}

void Renderer::draw_figures(const std::vector<std::string>& lines, int fb_width, int fb_height) {
  if (!ready_ || lines.empty() || fb_width <= 0 || fb_height <= 0 || !font_.loaded()) return;
  glViewport(0, 0, fb_width, fb_height);
  // One unit is one framebuffer pixel with y going up from the bottom, so the top edge is at
  // fb_height.
  batch_.begin(scene::Mat4::ortho(0, static_cast<float>(fb_width), 0, static_cast<float>(fb_height), -1, 1));
  // About 45 lines to the screen's height, never under 14 pixels.
  const float size = std::max(14.0f, static_cast<float>(fb_height) / 45.0f);
  const float k = size / Font::kBakeSize;  // pixels per atlas pixel
  // Half a screen pixel expressed in the font's distance units, so letter edges stay about equally
  // soft at any size: a larger `k` gives a smaller value. The clamp keeps it above zero and stops
  // small text from blurring away.
  const float sdf = std::clamp(0.5f * Font::distance_per_pixel() / k, 1e-3f, 0.25f);
  const float line_h = font_.line_height() * k, margin = 0.5f * size;
  // The lines are measured first because the box behind them must fit the widest and is added
  // before any letter.
  float widest = 0;
  for (const std::string& line : lines) {
    float w = 0;
    // next_codepoint moves `i` past the character it reads, which is why the loop has no step of
    // its own; the drawing loop below relies on this too.
    for (std::size_t i = 0; i < line.size();) w += font_.glyph(Font::next_codepoint(line, i))->advance * k;
    widest = std::max(widest, w);
  }
  const float top = static_cast<float>(fb_height);
  // One margin above the lines and one below.
  const float bottom = top - line_h * static_cast<float>(lines.size()) - 2 * margin;
  const auto shade = to_rgba8({0, 0, 0, 0.6f});
  const Vertex box[4] = {Vertex::at({0, bottom, 0}, 0, 1, shade), Vertex::at({widest + 2 * margin, bottom, 0}, 1, 1, shade),
                         Vertex::at({widest + 2 * margin, top, 0}, 1, 0, shade), Vertex::at({0, top, 0}, 0, 0, shade)};
  batch_.quad(textures_.white().id, box);
  const auto white = to_rgba8({1, 1, 1, 1});
  // Letters stand on the baseline, so the first one lies a margin and the font's ascent below the
  // top edge.
  float baseline = top - margin - font_.ascent() * k;
  for (const std::string& line : lines) {
    float pen = margin;
    for (std::size_t i = 0; i < line.size();) {
      const Glyph* g = font_.glyph(Font::next_codepoint(line, i));
      // A glyph with nothing to draw adds no quad but still moves the pen, which keeps the gaps
      // between words.
      if (g->visible) {
        const float x0 = pen + g->x0 * k, x1 = pen + g->x1 * k, y0 = baseline + g->y0 * k, y1 = baseline + g->y1 * k;
        // The lower edge y0 takes v1 and the upper edge y1 takes v0; swapping them would turn the
        // letters upside down.
        const Vertex q[4] = {Vertex::at({x0, y0, 0}, g->u0, g->v1, white, sdf), Vertex::at({x1, y0, 0}, g->u1, g->v1, white, sdf),
                             Vertex::at({x1, y1, 0}, g->u1, g->v0, white, sdf), Vertex::at({x0, y1, 0}, g->u0, g->v0, white, sdf)};
        batch_.quad(font_.texture(), q);
      }
      pen += g->advance * k;
    }
    baseline -= line_h;
  }
  batch_.flush();
}

}  // namespace render
