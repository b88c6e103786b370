// log.h: the engine's diagnostic log. Scripts and the engine write lines with a
// stable id ("message.no_receiver", "asset.bad_field", ...) so a test can check
// what was reported; nothing here is shown to the player.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

enum class LogLevel { info, warning, error };

struct LogEntry {
  LogLevel level;
  std::string id;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  void info(std::string_view id, std::string text) { write(LogLevel::info, id, std::move(text)); }
  void warning(std::string_view id, std::string text) { write(LogLevel::warning, id, std::move(text)); }
  void error(std::string_view id, std::string text) { write(LogLevel::error, id, std::move(text)); }
  void write(LogLevel level, std::string_view id, std::string text);

  // Every entry since the last clear (kept in memory; bounded).
  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<LogEntry> errors() const;
  std::size_t count(std::string_view id) const;
  bool has(std::string_view id) const { return count(id) > 0; }
  void clear() { entries_.clear(); }

  // Where lines go besides memory (stderr by default; tests may silence it).
  void set_sink(Sink sink) { sink_ = std::move(sink); }
  void set_echo(bool on) { echo_ = on; }

 private:
  std::vector<LogEntry> entries_;
  Sink sink_;
  bool echo_ = true;
};

// The process-wide log.
Log& log();

const char* to_string(LogLevel level);

}  // namespace scene
