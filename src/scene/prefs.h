// prefs.h: stored settings: integers, floats and strings by key, kept in the
// data folder as one file ("settings.json"). Writes stay in memory until
// flush(), which replaces the file atomically. Every write is reported to the
// event log ("prefs" events) so scenarios show what the game stores.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scene {

class DataFolder;
class EventLog;
struct Event;

class Prefs {
 public:
  using Stored = std::variant<int, float, std::string>;

  // Loads the stored file from `folder` (may be null: memory only). A file
  // that cannot be read is moved aside as "settings.json.corrupt" and logged,
  // and the store starts empty.
  void attach(DataFolder* folder, EventLog* events);

  int get_int(const std::string& key, int fallback = 0) const;
  float get_float(const std::string& key, float fallback = 0) const;
  std::string get_string(const std::string& key, const std::string& fallback = "") const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }

  void set_int(const std::string& key, int v);
  void set_float(const std::string& key, float v);
  void set_string(const std::string& key, const std::string& v);
  void remove(const std::string& key);
  void remove_all();

  // Writes the store now; false (and a logged error) when the write failed.
  bool flush();
  bool dirty() const { return dirty_; }
  const std::map<std::string, Stored>& values() const { return values_; }
  // Keys that were read as another type than the one stored (the reader got
  // its fallback), with the type they were read as ("a float").
  const std::map<std::string, std::string>& wrong_type_reads() const { return wrong_type_reads_; }

  static constexpr const char* kFileName = "settings.json";
  // The store writes a few kilobytes: a larger file is no store of ours.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxDamagedCopies = 5, kMaxReported = 8;
  // The file's text for a set of values, and back (nullopt when malformed
  // or holding any value of a kind the store does not write).
  static std::string serialize(const std::map<std::string, Stored>& values);
  static std::optional<std::map<std::string, Stored>> parse(const std::string& text);
  // What can be read of a file that may be damaged: every readable value,
  // and what was left out ("\"key\": null", "line 7: ..."); `readable` is
  // false when nothing could be read.
  struct FileContents {
    std::map<std::string, Stored> values;
    std::vector<std::string> refused;
    bool readable = false;
  };
  static FileContents read_contents(const std::string& text);

 private:
  template <class T>
  const T* read(const std::string& key, const char* as) const;
  std::string next_damaged_name();
  std::string keep_aside();  // moves the file to next_damaged_name(); "" when it could not
  void emit(const std::string& key, const Stored& v);
  void emit_removed(const std::string& key);  // a "prefs" event with value null
  void stamp(Event& e) const;                 // frame and time of the owning world
  std::map<std::string, Stored> values_;
  DataFolder* folder_ = nullptr;
  EventLog* events_ = nullptr;
  bool dirty_ = false;
  mutable std::map<std::string, std::string> wrong_type_reads_;
};

}  // namespace scene
