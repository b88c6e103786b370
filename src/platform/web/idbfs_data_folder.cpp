// idbfs_data_folder.cpp: IDBFS mount, load and sync.
#include "platform/web/idbfs_data_folder.h"

#include <emscripten/emscripten.h>

#include "platform/common/posix_data_folder.h"
#include "scene/log.h"

namespace platform::web {

namespace {

// Module.gbStore: the state of the browser storage, read by the test hook:
// loaded (0 reading, 1 read, -1 unusable), syncs started / done / failed.
EM_JS(void, gb_idbfs_mount, (const char* path_ptr), {
  var path = UTF8ToString(path_ptr);
  var s = {'loaded': 0, 'busy': false, 'again': false, 'started': 0, 'done': 0, 'failed': 0, 'error': ""};
  Module['gbStore'] = s;
  s['sync'] = function() {
    // A request made before the first read has ended, or after it failed, is dropped. Syncing in
    // this direction makes the stored copy match memory, so running it too early would replace the
    // stored files with a folder not yet filled.
    if (s['loaded'] !== 1) return;
    // Requests during a running sync collapse into one repeat: three calls while busy set the same
    // flag, and a single further sync then copies whatever the folder holds by that time.
    if (s['busy']) { s['again'] = true; return; }
    s['busy'] = true;
    s['started']++;
    FS.syncfs(false, function(err) {
      // Cleared before the repeat below, because sync() would otherwise find itself busy and
      // merely set the flag again.
      s['busy'] = false;
      if (err) { s['failed']++; s['error'] = String(err); } else { s['done']++; }
      if (s['again']) { s['again'] = false; s['sync'](); }
    });
  };
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    // Returning here skips the initial read, so the state stays -1 and later sync requests do
    // nothing.
    s['loaded'] = -1; s['error'] = String(e);
    return;
  }
  // Ask for storage the browser does not clear under pressure (best effort).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  FS.syncfs(true, function(err) {
    if (err) { s['loaded'] = -1; s['error'] = String(err); } else { s['loaded'] = 1; }
  });
});

// Answers -1 when mount() has not run, so a caller that waits while the state is 0 does not wait
// for a read nobody started.
EM_JS(int, gb_idbfs_state, (), {
  var s = Module['gbStore'];
  return s ? s['loaded'] : -1;
});

EM_JS(void, gb_idbfs_sync, (), {
  var s = Module['gbStore'];
  if (s) s['sync']();
});

}  // namespace

void IdbfsDataFolder::mount() { gb_idbfs_mount(kMountPoint); }

int IdbfsDataFolder::load_state() { return gb_idbfs_state(); }

IdbfsDataFolder::IdbfsDataFolder() : files_(std::make_unique<PosixDataFolder>(kMountPoint)) {
  // The constructor does not wait for the read, so a state still at 0 gives this warning too. Make
  // the folder only after load_state() has left 0.
  if (load_state() != 1)
    scene::log().warning("web.no_storage", "the browser's storage cannot be used; stored settings last until the page closes");
}

// Defined here, where PosixDataFolder is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
IdbfsDataFolder::~IdbfsDataFolder() = default;

bool IdbfsDataFolder::usable() const { return files_->usable(); }
std::string IdbfsDataFolder::root() const { return files_->root(); }
std::optional<std::string> IdbfsDataFolder::read(const std::string& name) const { return files_->read(name); }
bool IdbfsDataFolder::write_atomic(const std::string& name, std::string_view bytes) {
  return files_->write_atomic(name, bytes);
}
bool IdbfsDataFolder::remove(const std::string& name) { return files_->remove(name); }
bool IdbfsDataFolder::rename(const std::string& from, const std::string& to) { return files_->rename(from, to); }
std::string IdbfsDataFolder::read_problem(const std::string& name) const { return files_->read_problem(name); }
bool IdbfsDataFolder::exists(const std::string& name) const { return files_->exists(name); }
std::vector<std::string> IdbfsDataFolder::list(const std::string& dir) const { return files_->list(dir); }
void IdbfsDataFolder::sync() { gb_idbfs_sync(); }

}  // namespace platform::web
