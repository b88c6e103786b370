// log.cpp: the process-wide diagnostic log.
#include "scene/log.h"

#include <cstdio>

namespace scene {

namespace {
constexpr std::size_t kMaxEntries = 10000;
}

Log& log() {
  // Built on the first call, so even static initialisers in other units can log.
  static Log instance;
  return instance;
}

const char* to_string(LogLevel level) {
  switch (level) {
    case LogLevel::info: return "info";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view id, std::string text) {
  // Reaching 10000 entries drops the oldest 5000 in one go, so the cost of shifting the vector
  // falls on one write in 5000 rather than on each.
  if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
  entries_.push_back({level, std::string(id), std::move(text)});
  // The sink gets a reference into the vector, valid only until a later write or clear; a sink
  // that keeps the entry must copy it.
  const LogEntry& e = entries_.back();
  if (sink_) sink_(e);
  if (echo_ && level != LogLevel::info)
    std::fprintf(stderr, "[%s] %s: %s\n", to_string(level), e.id.c_str(), e.text.c_str());
}

std::vector<LogEntry> Log::errors() const {
  std::vector<LogEntry> out;
  for (const auto& e : entries_)
    if (e.level == LogLevel::error) out.push_back(e);
  return out;
}

std::size_t Log::count(std::string_view id) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.id == id) ++n;
  return n;
}

}  // namespace scene
