// play_main.cpp: gunbench-play, the headless runner. Runs the game without a
// window from a scenario file (docs/scenario.md) and prints one JSON line per
// event a player would notice on stdout; log errors go to stderr as JSON
// lines. Exit codes: 0 done, 1 a step failed, 2 bad options or a malformed
// scenario, 3 the game could not start.
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/game_description.h"
#include "platform/common/screen_size.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/scenario.h"
#include "platform/headless/test_driver.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/world.h"

namespace {

constexpr int kExitOk = 0, kExitStepFailed = 1, kExitUsage = 2, kExitNoStart = 3;

// The step list comes from the scenario parser's own table, so a step added there appears here
// without a change. The default scene is the first of the game's list, which therefore must not be
// empty.
void print_help(std::FILE* to) {
  std::fprintf(to,
               "usage: gunbench-play [options] SCENARIO\n"
               "Runs the game headless through the steps of SCENARIO (a file, or - for standard input)\n"
               "and prints one JSON line per event a player would notice.\n"
               "\n"
               "options:\n"
               "  --screen WxH       screen size in pixels (default 1920x1080)\n"
               "  --data DIR         data folder (default: a fresh temporary one, removed at exit)\n"
               "  --keep-data        keep the temporary data folder and print where it is\n"
               "  --host none|record no host, or a host that records calls (default record)\n"
               "  --seed N           seed of the game's random numbers (default 1)\n"
               "  --scene NAME       first scene (default %s)\n"
               "  --resources DIR    resource folder (default: the build's, found from this program)\n"
               "  --verbose          also print a \"step\" line before each step\n"
               "  --strict           an error in the log fails the step that logged it\n"
               "  --help             this text\n"
               "\n"
               "steps:\n",
               gb::game_description().first_scenes.front().c_str());
  for (const auto& s : platform::scenario_steps()) std::fprintf(to, "  %-38s %s\n", s.usage.c_str(), s.summary.c_str());
  std::fprintf(to,
               "\nexit codes: 0 done, 1 a step failed, 2 bad options or a malformed scenario,\n"
               "3 the game could not start. See docs/scenario.md.\n");
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "gunbench-play: %s\n(gunbench-play --help lists the options)\n", message.c_str());
  return kExitUsage;
}

// A scenario is a small text file: a folder, a device or anything longer
// than any scenario (1 MiB) is refused with the reason.
bool read_scenario_file(const std::string& path, std::string& text, std::string& why) {
  // 1048576 bytes; a file of exactly that size still passes.
  constexpr std::uintmax_t kMaxBytes = 1 << 20;
  std::error_code ec;
  // Looks at the kind of file before opening it, since reading a device or a pipe could block or
  // go on without end. Symbolic links are followed, so a link to a regular file is accepted.
  const auto status = std::filesystem::status(path, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    why = std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "it cannot be opened";
    return false;
  }
  // The limit is tested on the bytes actually read. The text is already filled when that test
  // fails, so callers must go by the return value.
  text.assign(std::istreambuf_iterator<char>(in), {});
  if (text.size() > kMaxBytes) {
    why = "it is larger than 1 MiB";
    return false;
  }
  return true;
}

// Builds one object on one line. Each value passes through json_quote, because quotes or line
// breaks in a message would otherwise spoil the line for whoever parses it.
std::string log_json(const scene::LogEntry& e) {
  return std::string("{\"kind\":\"log\",\"level\":") + scene::json_quote(scene::to_string(e.level)) +
         ",\"id\":" + scene::json_quote(e.id) + ",\"text\":" + scene::json_quote(e.text) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  platform::HeadlessOptions opt;
  opt.game = &gb::game_description();
  // Log entries leave through the listener set further down, as JSON on stderr; an echo would
  // print them a second time in another form.
  opt.echo_log = false;
  opt.record_events = false;  // printed as they come
  platform::RunOptions run;
  std::string scenario_path;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and steps over it. An empty value counts as given, so the options
    // that cannot use one test for it themselves.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      print_help(stdout);
      return kExitOk;
    } else if (a == "--screen") {
      if (!value(v) || !platform::parse_screen_size(v, opt.screen_width, opt.screen_height))
        return usage_error("--screen needs WIDTHxHEIGHT, e.g. 1920x1080");
    } else if (a == "--data") {
      if (!value(opt.data) || opt.data.empty()) return usage_error("--data needs a folder");
    } else if (a == "--keep-data") {
      opt.keep_data = true;
    } else if (a == "--host") {
      if (!value(v) || (v != "none" && v != "record")) return usage_error("--host needs none or record");
      opt.host = v == "none" ? platform::HostMode::none : platform::HostMode::record;
    } else if (a == "--seed") {
      if (!value(v)) return usage_error("--seed needs a number");
      std::uint64_t n = 0;
      // Unlike std::stoull, from_chars takes no sign or leading space and reports overflow through
      // ec instead of throwing. Requiring end to reach the end of the text refuses "12x", which
      // would otherwise pass as 12.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return usage_error("--seed needs an integer from 0 to 18446744073709551615, not \"" + v + "\"");
      opt.seed = n;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return usage_error("--scene needs a scene name");
      opt.scene = v;
    } else if (a == "--resources") {
      if (!value(opt.resources) || opt.resources.empty()) return usage_error("--resources needs a folder");
    } else if (a == "--verbose") {
      run.verbose = true;
    } else if (a == "--strict") {
      run.strict = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return usage_error("unknown option " + a);
    } else if (!scenario_path.empty()) {
      return usage_error("one scenario at a time (got \"" + scenario_path + "\" and \"" + a + "\")");
    } else {
      scenario_path = a;
    }
  }
  if (scenario_path.empty()) return usage_error("no scenario given");
  // Still empty only when no folder was found by default and none was given.
  if (opt.resources.empty()) {
    std::fprintf(stderr, "gunbench-play: no resource folder found beside the program; pass --resources DIR\n");
    return kExitNoStart;
  }

  std::string text, file;
  // Standard input is read to its end before anything runs, so steps typed by hand start after the
  // input is closed. It has no path, so "<stdin>" stands in for the file name given to the parser.
  if (scenario_path == "-") {
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    text = ss.str();
    file = "<stdin>";
  } else {
    std::string why;
    if (!read_scenario_file(scenario_path, text, why)) {
      std::fprintf(stderr, "gunbench-play: cannot read the scenario %s: %s\n", scenario_path.c_str(), why.c_str());
      return kExitUsage;
    }
    file = scenario_path;
  }

  std::vector<platform::ScenarioStep> steps;
  try {
    // Parsing comes before the app is made, so a malformed scenario ends with 2 without starting
    // the game or running a step.
    steps = platform::parse_scenario(text, file, &gb::game_description());
  } catch (const platform::ScenarioError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kExitUsage;
  }

  platform::HeadlessApp app(opt);
  // Lines go out as they happen, so a run that hangs or crashes shows how far it got.
  auto out = [](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  };
  app.world().events().set_listener([&](const scene::Event& e) { out(e.to_json()); });
  auto print_log = [verbose = run.verbose](const scene::LogEntry& e) {
    // Errors pass in every run, warnings only with --verbose, info lines in neither case.
    if (e.level == scene::LogLevel::info || (e.level == scene::LogLevel::warning && !verbose)) return;
    // Pushes out the buffered events first, so that with both streams on one terminal the entry
    // follows what led to it.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", log_json(e).c_str());
  };
  // What the app logged while it was made (its data folder, the stored
  // settings) comes out too, before anything else.
  for (const scene::LogEntry& e : app.log_entries()) print_log(e);
  // Set after the loop above has printed the stored entries, so those are not printed twice.
  app.set_log_listener(print_log);
  // Goes to stderr, because stdout carries JSON lines and a plain sentence would break a reader.
  if (opt.keep_data) std::fprintf(stderr, "gunbench-play: data folder %s\n", app.data_path().c_str());

  platform::TestDriver driver(app);
  // The driver shares the function that prints the events, so its lines and theirs come out in the
  // order they happen.
  driver.set_output(out);

  // The scene loads at the first step that acts on the game, so stored
  // settings and host answers set before it are there when it starts.
  platform::RunResult r = platform::run_scenario(driver, steps, run);
  std::fflush(stdout);
  // The message follows the flushed events. A game that could not start gives 3 rather than 1, so
  // a calling script can tell a broken setup from a failed step.
  if (!r.ok) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    return r.start_failed ? kExitNoStart : kExitStepFailed;
  }
  return kExitOk;
}
