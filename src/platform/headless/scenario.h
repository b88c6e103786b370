// scenario.h: the scenario language of the headless runner (docs/scenario.md):
// one step per line, '#' comments, names in double quotes when they hold
// spaces. Parsing checks every line (step name, argument count and kinds)
// before anything runs; running calls the test driver (test_driver.h), one
// method per step. The steps are a table in scenario.cpp: a new step is one
// entry there (its name, arguments and handler) and one section in the doc.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scene {
struct Game;
}

namespace platform {

class TestDriver;

struct ScenarioStep {
  std::string file;  // for messages; may be empty
  int line = 0;      // 1-based; 0 when not from a file
  std::string text;  // the step as written, without comment and outer blanks
  std::string name;  // "tap", "hold", ...
  std::vector<std::string> args;
  // "file:line", "line N" or "" for messages.
  std::string where() const;
};

// A malformed scenario line: what() is "file:line: problem".
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(const std::string& file, int line, const std::string& problem);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  int line_;
  std::string problem_;
};

// One line; nullopt for a blank or comment line. Throws ScenarioError. With
// a game, weapon indices are checked against its weapon count.
std::optional<ScenarioStep> parse_step(const std::string& line, const std::string& file, int line_no,
                                       const scene::Game* game = nullptr);
// Every line of a scenario; throws ScenarioError at the first malformed one.
std::vector<ScenarioStep> parse_scenario(const std::string& text, const std::string& file,
                                         const scene::Game* game = nullptr);

// Runs one parsed step on the driver; throws StepError when it fails.
void execute_step(TestDriver& driver, const ScenarioStep& step);

// The steps the language knows, for --help and messages.
struct StepInfo {
  std::string name;
  std::string usage;    // "hold NAME SECONDS"
  std::string summary;  // one line
};
std::vector<StepInfo> scenario_steps();

struct RunOptions {
  bool verbose = false;  // print a "step" line before each step
  bool strict = false;   // an error in the log fails the step that logged it
};

struct RunResult {
  bool ok = true;
  bool start_failed = false;  // the app's scene could not be loaded
  std::string message;        // "file:line: step: problem" when not ok
};

// Runs the steps in order through the driver (its output receives dump and
// step lines) and stops at the first failure. The scene is loaded even when
// no step needs it.
RunResult run_scenario(TestDriver& driver, const std::vector<ScenarioStep>& steps, const RunOptions& options = {});

}  // namespace platform
