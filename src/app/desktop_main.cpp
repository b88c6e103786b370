// desktop_main.cpp: gunbench, the game in a desktop window (SDL2, OpenGL ES 2,
// the mixer on an SDL audio device). Plays interactively with the real frame
// time; --frames/--screenshot run a fixed number of fixed-step frames and save
// the last one; --script runs a scenario of the headless runner's language
// (docs/scenario.md) against the real window. See docs/desktop.md.
// Exit codes: 0 done, 1 a step or the screenshot failed, 2 bad options or a
// malformed scenario, 3 the game could not start.
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/desktop_host.h"
#include "game/game_description.h"
#include "platform/common/first_scene.h"
#include "platform/common/posix_data_folder.h"
#include "platform/common/screen_size.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/frontend.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/world.h"

namespace {

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitNoStart = 3;
// The longest frame the game is told about: after a stall it slows down
// rather than jumping ahead.
constexpr float kLongestFrame = 1.0f / 15.0f;
// Serves twice: as the game time of a fixed step, and in main as the shortest real time of a
// frame, which is what keeps such runs at normal speed.
constexpr float kFixedFrame = 1.0f / 60.0f;
// Used when --screenshot comes without --frames: 60 steps of 1/60 s, so the picture shows the game
// after one second of its own time.
constexpr int kDefaultFrames = 60;

// What the command line asked for. An empty string or an unset optional means the option was not
// given, and the default is chosen later, where it is needed: the seed, for instance, depends on
// the kind of run.
struct Options {
  std::string scene;  // "" = default_scene()
  std::string resources;
  std::string data;
  std::string screenshot;
  std::optional<int> frames;
  std::string script;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool sound = true;
  bool vsync = true;
  bool fixed_step = false;
  std::optional<int> audio_buffer;  // --audio-buffer: this run, and stored for the next ones
  bool figures = false;
  std::optional<std::uint64_t> seed;
  bool verbose = false;
  bool events = false;
  bool strict = false;
  app::DesktopLinks links;
};

void print_help(std::FILE* to) {
  std::fprintf(to,
               "usage: gunbench [options]\n"
               "Gun Bench in a window. Mouse: the finger. Keys: 1-9 the action buttons, Space fire,\n"
               "Escape back, left/right the carousel, S shake, F3 the figures, F11 fullscreen.\n"
               "See docs/desktop.md.\n"
               "\n"
               "options:\n"
               "  --scene NAME        first scene (default: loading, else main, else demo)\n"
               "  --resources DIR     resource folder (default: the build's, found from this program)\n"
               "  --data DIR          data folder (default: $XDG_DATA_HOME/gunbench; with --script a\n"
               "                      fresh temporary one)\n"
               "  --size WxH          window size in points (default 1280x720)\n"
               "  --fullscreen        start fullscreen\n"
               "  --no-sound          do not open an audio device\n"
               "  --audio-buffer N    frames per audio callback: 128, 256 (the default) or 512;\n"
               "                      kept in the stored settings for the next starts\n"
               "  --figures           show the figures overlay (frame time, audio buffer and\n"
               "                      latency, touch to sound) from the start; F3 toggles it\n"
               "  --no-vsync          do not wait for the display between frames\n"
               "  --fixed-step        every frame lasts 1/60 s of game time (paced to real time)\n"
               "  --seed N            seed of the game's random numbers (default: from the clock;\n"
               "                      1 with --frames, --screenshot or --script)\n"
               "  --frames N          run N fixed-step frames, then exit\n"
               "  --screenshot FILE   save the last frame as a PNG (after --frames N, default %d, or\n"
               "                      after the script and one more frame)\n"
               "  --script FILE       run a scenario (docs/scenario.md) in the window, with a\n"
               "                      recording host; prints the events as JSON lines\n"
               "  --events            print the events a player would notice as JSON lines (as\n"
               "                      --script always does)\n"
               "  --verbose           also print the log's info lines (and step lines of a script)\n"
               "  --strict            with --script: an error in the log fails the step\n"
               "  --rate-url URL      the address \"Rate\" opens (http or https)\n"
               "  --more-url URL      the address \"More\" opens (http or https)\n"
               "  --help              this text\n"
               "\n"
               "exit codes: 0 done, 1 a step or the screenshot failed, 2 bad options or a malformed\n"
               "scenario, 3 the game could not start.\n",
               kDefaultFrames);
}

// Hands back the exit code so that a caller can report and leave in one return statement.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "gunbench: %s\n(gunbench --help lists the options)\n", message.c_str());
  return kExitUsage;
}

// The window is at least this many pixels a side.
constexpr int kMinWindowSide = 16;

// Accepts plain digits, so signs, spaces and an empty string are refused before std::stol could
// throw on them. The limit of 12 characters keeps the number within a 64-bit long. With max 4096,
// "0256" gives 256, while "0" and "5000" are refused by the range test; out has been written by
// then, so use it after a true result.
bool parse_count(const std::string& s, long max, long& out) {
  if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stol(s);
  return out >= 1 && out <= max;
}

// Returns an exit code when the options are bad (or --help), nothing to go on.
std::optional<int> parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string v;
    // Takes the next argument as the value and moves i past it, so the loop does not read it again
    // as an option. It fails at the end of the line and on an empty value. A following option is
    // taken as the value too: "--scene --verbose" names a scene "--verbose".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return !out.empty();
    };
    long n = 0;
    // Ends parsing at once with code 0; arguments after it are not looked at.
    if (a == "--help" || a == "-h") {
      print_help(stdout);
      return kExitOk;
    } else if (a == "--scene") {
      if (!value(o.scene)) return usage_error("--scene needs a scene name");
    } else if (a == "--resources") {
      if (!value(o.resources)) return usage_error("--resources needs a folder");
    } else if (a == "--data") {
      if (!value(o.data)) return usage_error("--data needs a folder");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return usage_error("--screenshot needs a file name");
    } else if (a == "--frames") {
      if (!value(v) || !parse_count(v, 1000000, n)) return usage_error("--frames needs a number of frames, 1 or more");
      o.frames = static_cast<int>(n);
    } else if (a == "--script") {
      if (!value(o.script)) return usage_error("--script needs a scenario file");
    } else if (a == "--size") {
      if (!value(v) || !platform::parse_screen_size(v, o.width, o.height, kMinWindowSide)) return usage_error("--size needs WIDTHxHEIGHT, e.g. 1280x720");
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-sound") {
      o.sound = false;
    } else if (a == "--audio-buffer") {
      // The tests run left to right and each relies on the one before: v is filled, then parsed
      // into n, then n is checked against the sizes the audio output takes. The bound of 4096
      // makes the cast to int lossless.
      if (!value(v) || !parse_count(v, 4096, n) || !platform::sdl::AudioOutput::valid_buffer_frames(static_cast<int>(n)))
        return usage_error("--audio-buffer needs 128, 256 or 512 (frames)");
      o.audio_buffer = static_cast<int>(n);
    } else if (a == "--figures") {
      o.figures = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--fixed-step") {
      o.fixed_step = true;
    } else if (a == "--seed") {
      // At most 19 digits, because the largest such number, 9999999999999999999, still fits 64
      // unsigned bits; with 20 digits std::stoull could overflow and throw.
      if (!value(v) || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 19)
        return usage_error("--seed needs a non-negative integer");
      o.seed = std::stoull(v);
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--events") {
      o.events = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--rate-url" || a == "--more-url") {
      std::string why;
      // When the value itself is missing, the address check does not run and why stays empty, so
      // the message leaves out the bracketed reason.
      if (!value(v) || !platform::sdl::browser_url_allowed(v, &why))
        return usage_error(a + " needs an http or https address" + (why.empty() ? "" : " (" + why + ")"));
      (a == "--rate-url" ? o.links.rate : o.links.more) = v;
    } else {
      return usage_error("unknown option " + a);
    }
  }
  // Combinations are judged after the loop, so the order of the options on the command line does
  // not matter.
  if (!o.script.empty() && o.frames) return usage_error("--frames and --script do not go together");
  if (o.strict && o.script.empty()) return usage_error("--strict goes with --script");
  return std::nullopt;
}

// What the desktop host asks of the window.
class SdlActions : public app::DesktopActions {
 public:
  explicit SdlActions(platform::sdl::Frontend& fe) : fe_(fe) {}
  bool rumble(float strength, int ms) override { return fe_.rumble(strength, ms); }
  void flash() override { fe_.flash(); }
  // Shows a modal SDL message box and waits for it, so the game stands still meanwhile. Button ids
  // are 0 for no and 1 for yes; Escape picks 0 and Return picks 1. The labels are borrowed
  // pointers, which hold because the strings outlive the call.
  bool confirm(const std::string& title, const std::string& question, const std::string& yes,
               const std::string& no) override {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = fe_.window().sdl();
    box.title = title.c_str();
    box.message = question.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    // SDL leaves -1 here when the box is closed without a button, so comparing with 1 at the end
    // makes that a no as well.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      scene::log().warning("desktop.dialog", "\"" + question + "\" could not be asked (" + SDL_GetError() + "); taken as no");
      return false;
    }
    // The game missed the release of whatever opened the dialog.
    if (world_) fe_.input().release_all(*world_);
    return pressed == 1;
  }
  bool open_url(const std::string& url) override { return platform::sdl::open_in_browser(url); }
  bool copy_text(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
  void notice(const std::string& text) override { fe_.notice(text); }
  void quit() override { fe_.request_quit(); }
  // The host needs this object and the world needs the host, so the world can be handed over only
  // after all three exist. Until then the pointer is null and confirm skips the release of held
  // input.
  void set_world(scene::World* w) { world_ = w; }

 private:
  platform::sdl::Frontend& fe_;
  scene::World* world_ = nullptr;
};

// Writes by length and flushes every line, so a program reading the pipe gets each event when it
// happens.
void print_line(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Without --verbose the log keeps its own settings. With it, this sink takes the place of the echo
// and prints every level to stderr, leaving stdout to the event lines.
void install_log(bool verbose) {
  if (!verbose) return;
  scene::log().set_echo(false);
  scene::log().set_sink([](const scene::LogEntry& e) {
    std::fprintf(stderr, "[%s] %s: %s\n", scene::to_string(e.level), e.id.c_str(), e.text.c_str());
  });
}

// Differs from start to start, which gives each interactive game its own random numbers.
std::uint64_t clock_seed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The game, played: real frame times (or fixed ones), the desktop host, the
// data folder under the XDG data home.
int play(const Options& o, const std::string& resources, platform::sdl::Frontend& fe) {
  // The order of these locals matters: the host refers to the actions and the world uses the host,
  // so the services that own the world come last and are destroyed first.
  SdlActions actions(fe);
  app::DesktopHost host(actions, gb::game_description().host_receivers, o.links);
  int fw = 0, fh = 0;
  fe.window().framebuffer_size(fw, fh);

  // A counted run ends by itself after a number of frames. It also gets fixed steps and a steady
  // default seed, so that two runs with the same options can be compared.
  bool counted = o.frames.has_value() || !o.screenshot.empty();
  platform::sdl::ServiceOptions so;
  so.resources = resources;
  so.data = o.data.empty() ? platform::default_data_folder_path() : o.data;
  so.game = &gb::game_description();
  so.host = &host;
  // An explicit seed wins, even 0. Otherwise a counted run takes 1 and interactive play takes the
  // clock.
  so.seed = o.seed ? *o.seed : counted ? 1 : clock_seed();
  so.screen_width = fw;
  so.screen_height = fh;
  platform::sdl::DesktopServices services(so);
  scene::World& world = services.world();
  // The services had to be built with the host, so the world goes back to the host and the actions
  // afterwards, before the first scene can call either.
  host.set_world(&world);
  actions.set_world(&world);
  if (o.events) world.events().set_listener([](const scene::Event& e) { print_line(e.to_json()); });
  scene::log().info("desktop.data", "data folder " + services.data_path());
  // The audio buffer: the option (then stored), else the stored setting.
  if (o.audio_buffer) world.prefs().set_int(platform::sdl::kAudioBufferKey, *o.audio_buffer);
  fe.set_audio_buffer(o.audio_buffer ? *o.audio_buffer : platform::sdl::stored_buffer_frames(world.prefs()));

  // The frontend belongs to main and outlives the world made here, so once attached it has to be
  // detached before this function returns; the failed scene load below does so too.
  if (!fe.attach(world)) return kExitNoStart;
  std::string scene_name = o.scene.empty() ? platform::first_scene(gb::game_description(), resources) : o.scene;
  // An empty string means the scene loaded; anything else is the reason, shown to the user.
  std::string why = services.load_scene(scene_name);
  if (!why.empty()) {
    fe.detach();
    std::fprintf(stderr, "gunbench: %s\n", why.c_str());
    return kExitNoStart;
  }

  const int frames = o.frames ? *o.frames : kDefaultFrames;
  const bool fixed = counted || o.fixed_step;
  int code = kExitOk;
  // Started after the scene has loaded, so the loading time does not count as part of the first
  // frame.
  auto last = std::chrono::steady_clock::now();
  // Counting from 1 makes the number equal to the frame being run: with --frames 3 the picture is
  // requested before the third world.frame and the loop ends after it.
  for (long frame = 1;; ++frame) {
    if (!fe.poll(!counted)) break;
    fe.before_frame();
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall of half a second reaches the game as about 0.067 s, while a 7 ms frame on a fast
    // display passes unchanged. The lower bound of 0 rules out a negative step.
    dt = fixed ? kFixedFrame : std::clamp(dt, 0.0f, kLongestFrame);
    // Asked for before the last world.frame, since that call produces the picture; whether it was
    // saved can be tested only afterwards.
    if (counted && frame == frames && !o.screenshot.empty()) fe.request_screenshot(o.screenshot);
    world.frame(dt);
    if (fe.quit_requested()) break;
    if (counted && frame >= frames) {
      if (!o.screenshot.empty() && !fe.screenshot_saved()) code = kExitFailed;
      break;
    }
  }
  // A failed write is reported but leaves the exit code alone. The flush needs the world's
  // services, so it comes while they are still alive.
  if (!services.flush_prefs()) std::fprintf(stderr, "gunbench: the stored settings could not be written\n");
  fe.detach();
  return code;
}

// A scenario in the window: the headless runner's app and steps (fixed
// 1/60 s frames, a recording host, a temporary data folder unless --data),
// drawn and heard through the frontend, paced to real time.
int run_script(const Options& o, const std::string& resources, platform::sdl::Frontend& fe) {
  std::string text;
  {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "gunbench: cannot read the scenario %s\n", o.script.c_str());
      return kExitUsage;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  std::vector<platform::ScenarioStep> steps;
  try {
    // The whole text is parsed before the app exists, so a mistake in the last step is reported
    // before the first one runs.
    steps = platform::parse_scenario(text, o.script, &gb::game_description());
  } catch (const platform::ScenarioError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kExitUsage;
  }

  int fw = 0, fh = 0;
  fe.window().framebuffer_size(fw, fh);
  platform::HeadlessOptions h;
  h.game = &gb::game_description();
  h.resources = resources;
  h.scene = o.scene.empty() ? platform::first_scene(gb::game_description(), resources) : o.scene;
  // Stays empty without --data, which gives the app a temporary folder.
  h.data = o.data;
  h.seed = o.seed ? *o.seed : 1;
  h.screen_width = fw;
  h.screen_height = fh;
  // Events and log entries are printed by the listeners set below as they occur, so the app need
  // neither collect nor echo them.
  h.record_events = false;
  h.echo_log = false;
  platform::HeadlessApp app(h);
  auto out = [](const std::string& line) { print_line(line); };
  app.world().events().set_listener([&](const scene::Event& e) { out(e.to_json()); });
  // Holds back info lines unless --verbose was given, but lets warnings through. Stdout is flushed
  // first so that, on a shared terminal, the entry appears after the events that came before it.
  app.set_log_listener([verbose = o.verbose](const scene::LogEntry& e) {
    if (e.level == scene::LogLevel::info && !verbose) return;
    std::fflush(stdout);
    std::fprintf(stderr, "[%s] %s: %s\n", scene::to_string(e.level), e.id.c_str(), e.text.c_str());
  });

  if (!fe.attach(app.world())) return kExitNoStart;
  // The scenario runs the frames here, so there is no loop of our own to poll the window as play
  // has. Polling moves into drawing, and a closed window then surfaces as the WindowClosed
  // exception caught further down.
  fe.set_poll_in_draw(true);
  platform::TestDriver driver(app);
  driver.set_output(out);
  platform::RunOptions run;
  run.verbose = o.verbose;
  run.strict = o.strict;
  platform::RunResult r = platform::run_scenario(driver, steps, run);
  int code = kExitOk;
  // A start failure is told apart from a failed step, giving 3 or 1. The screenshot is taken only
  // after a successful run.
  if (!r.ok) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", r.message.c_str());
    code = r.start_failed ? kExitNoStart : kExitFailed;
  } else if (!o.screenshot.empty()) {
    // The request must precede the extra frame that draws it. If the window closes during that
    // frame, the message is printed and the test below sets the exit code.
    fe.request_screenshot(o.screenshot);
    try {
      app.frame();
    } catch (const platform::sdl::WindowClosed& e) {
      std::fprintf(stderr, "gunbench: %s before the screenshot\n", e.what());
    }
    if (!fe.screenshot_saved()) code = kExitFailed;
  }
  // As a quit would (it matters with --data).
  if (app.world().prefs().dirty()) app.world().prefs().flush();
  std::fflush(stdout);
  // Undone because the frontend goes back to main and is not tied to this scenario.
  fe.set_poll_in_draw(false);
  fe.detach();
  return code;
}

}  // namespace

// Large blocks (atlas pages decoded, the driver's textures) get pages of
// their own and go back to the system when freed. By default glibc raises
// that threshold each time such a block is freed, up to 32 MB, after which
// freed pages and textures stay in the process as unused heap.
void return_large_blocks_to_the_system() {
#ifdef __GLIBC__
  // Blocks of 256 KiB (262144 bytes) or more get a mapping of their own. Setting the value by hand
  // also turns off glibc's automatic raising of it. It applies to later allocations, hence the
  // call at the very start of main.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

int main(int argc, char** argv) {
  return_large_blocks_to_the_system();
  Options o;
  // A value here means the program is finished: 0 after --help, 2 after a bad option. An empty
  // optional means carry on.
  if (auto code = parse_options(argc, argv, o)) return *code;
  install_log(o.verbose);

  std::string resources = o.resources.empty() ? platform::HeadlessOptions::default_resources_dir() : o.resources;
  // Checked before the window opens, so a missing folder gives a message on the terminal and no
  // flash of an empty window.
  if (resources.empty()) {
    std::fprintf(stderr, "gunbench: no resource folder found beside the program; pass --resources DIR\n");
    return kExitNoStart;
  }

  platform::sdl::FrontendOptions fo;
  fo.window.width = o.width;
  fo.window.height = o.height;
  fo.window.fullscreen = o.fullscreen;
  fo.window.vsync = o.vsync;
  fo.sound = o.sound;
  if (o.audio_buffer) fo.audio_buffer_frames = *o.audio_buffer;
  fo.figures = o.figures;
  // Wider than the test in play, because a scenario also runs in fixed steps. The resulting floor
  // of 1/60 s makes --frames 120 last about two seconds even without vsync; 0 sets no floor.
  bool fixed = o.fixed_step || o.frames || !o.screenshot.empty() || !o.script.empty();
  fo.min_frame_seconds = fixed ? kFixedFrame : 0.0;
  platform::sdl::Frontend fe;
  std::string error;
  if (!fe.open(fo, error)) {
    std::fprintf(stderr, "gunbench: %s\n", error.c_str());
    return kExitNoStart;
  }
  // Both functions make and destroy their world while the frontend is open; it is closed only once
  // that world is gone.
  int code = o.script.empty() ? play(o, resources, fe) : run_script(o, resources, fe);
  fe.close();
  return code;
}
