// posix_data_folder.cpp: data folder on disk with atomic replacement.
#include "platform/common/posix_data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "scene/log.h"

namespace platform {

namespace {

// Maps data names to files under one root folder and does the reading, replacing, renaming and
// listing with plain POSIX calls. Construction creates the root and clears temporary files of dead
// processes; destruction can delete the whole tree. Names are checked before they become paths.
// Writes go through a temporary file named after the target and the process id, a pattern that the
// cleaning and the listing both recognise. Failures come back as false, an empty optional or a
// text, with errno carried from the helpers to the log.
std::string error_text(int err) { return std::strerror(err); }

// mkdir -p; true when `path` is a folder afterwards (else errno says why).
bool make_folders(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;  // a file is where the folder should be
    return false;
  }
  std::size_t slash = path.find_last_of('/');
  // Parents first: for "/a/b/c" this recurses to "/a/b" and then "/a", where the slash at position
  // 0 ends it. A relative name without a slash has no parent to make.
  if (slash != std::string::npos && slash > 0 && !make_folders(path.substr(0, slash))) return false;
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  // Another process may have created the folder since the stat above; that counts as success.
  if (errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  if (errno == EEXIST) errno = ENOTDIR;
  return false;
}

// "<name>.tmp-<pid>": a temporary file of write_atomic; the pid, or 0.
long temp_owner(const std::string& name) {
  std::size_t at = name.rfind(".tmp-");
  // The suffix is 5 characters long, so at least one digit must follow it. "save.json.tmp-412" has
  // it at 9, and the digits from 14 on build 4, 41, 412.
  if (at == std::string::npos || at + 5 >= name.size()) return 0;
  long pid = 0;
  for (std::size_t i = at + 5; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// Removes the temporary files that writers killed in the middle of a write
// left in `dir` (their process is gone; in the browser there is only one).
void remove_stale_temps(const std::string& dir, int depth) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  // Paths are collected first and unlinked after closedir, so the folder does not change while it
  // is being read.
  std::vector<std::string> stale, folders;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    // lstat does not follow links, so a link to a folder is never descended into.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      folders.push_back(path);
      continue;
    }
    const long pid = temp_owner(name);
    if (pid <= 0 || !S_ISREG(st.st_mode)) continue;
#ifdef __EMSCRIPTEN__
    stale.push_back(path);
#else
    // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it gone;
    // EPERM means it runs under another user, and its file is kept.
    if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(path);
#endif
  }
  ::closedir(d);
  for (const std::string& p : stale) ::unlink(p.c_str());
  // With the depth of 1 the constructor passes, the root and its direct subfolders are searched,
  // nothing deeper.
  if (depth > 0)
    for (const std::string& f : folders) remove_stale_temps(f, depth - 1);
}

bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may accept fewer bytes than asked, so the loop advances by what was taken. A signal
    // before any byte was written gives EINTR and a retry.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// 0, or the errno of the failure.
int fsync_folder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;  // some file systems cannot sync folders
  ::close(fd);
  return err;
}

// "<name>.tmp-<pid>", as left behind by a write that never finished.
bool is_temp_name(const std::string& n) {
  std::size_t at = n.rfind(".tmp-");
  if (at == std::string::npos || at + 5 >= n.size()) return false;
  return std::all_of(n.begin() + static_cast<long>(at) + 5, n.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Logs each refusal as an error. exists and read_problem call is_safe_name directly, so asking
// about a bad name there stays silent.
bool check_name(const std::string& name) {
  if (scene::is_safe_name(name)) return true;
  scene::log().error("data.unsafe_name", "refused data folder name \"" + name + "\"");
  return false;
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

}  // namespace

PosixDataFolder::PosixDataFolder(std::string path) : root_(std::move(path)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  usable_ = make_folders(root_);
  if (!usable_) {
    scene::log().error("data.folder_failed", "could not create the data folder " + root_ + ": " + error_text(errno));
    return;
  }
  // Runs only once the folder is known to be there, before this object writes anything.
  remove_stale_temps(root_, 1);
}

PosixDataFolder::~PosixDataFolder() {
  // FTW_DEPTH visits a folder's contents before the folder, which remove needs because it deletes
  // only empty folders. FTW_PHYS removes links themselves rather than walking into their targets.
  // At most 16 descriptors are held open.
  if (remove_on_destroy_ && usable_) ::nftw(root_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

std::optional<std::string> PosixDataFolder::read(const std::string& name) const {
  if (!check_name(name)) return std::nullopt;
  // Non-blocking, so a pipe put in a file's place cannot hang the open.
  int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Checks the opened descriptor, not the path, so the file tested is the one read even if the
  // name is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is only a hint for the allocation; the loop reads until end of file, so a file that
  // grows or shrinks is still handled.
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool PosixDataFolder::write_atomic(const std::string& name, std::string_view bytes) {
  if (!check_name(name)) return false;
  const std::string target = path_of(name);
  // path_of always puts a slash after the root, so find_last_of finds one.
  const std::string dir = target.substr(0, target.find_last_of('/'));
  // Beside the target, because rename is atomic only within one file system. The process id keeps
  // two processes from writing into the same temporary file.
  const std::string temp = target + ".tmp-" + std::to_string(::getpid());
  auto failed = [&](const char* step, int err) {
    scene::log().error("data.write_failed", step + (" " + target) + ": " + error_text(err));
    return false;
  };
  if (!make_folders(dir)) return failed("creating the folder of", errno);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("opening a temporary file for", errno);
  // The contents must reach the disk before the rename; otherwise a crash could leave the new name
  // on an empty or partial file.
  if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
    // Saved first, since close and unlink may overwrite errno.
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return failed("writing", err);
  }
  // Some file systems report a failed write only at close, so the target is not replaced until
  // this succeeds.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return failed("closing", err);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return failed("renaming over", err);
  }
  // The rename itself is durable only once the folder is.
  if (int err = fsync_folder(dir)) return failed("syncing the folder of", err);
  return true;
}

bool PosixDataFolder::remove(const std::string& name) {
  if (!check_name(name)) return false;
  const std::string target = path_of(name);
  // A file that does not exist also gives false. The result of the folder sync below is not
  // reported.
  if (::unlink(target.c_str()) != 0) return false;
  fsync_folder(target.substr(0, target.find_last_of('/')));
  return true;
}

bool PosixDataFolder::rename(const std::string& from, const std::string& to) {
  if (!check_name(from) || !check_name(to)) return false;
  const std::string target = path_of(to);
  if (!make_folders(target.substr(0, target.find_last_of('/')))) return false;
  // Replaces an existing file at the target name.
  if (::rename(path_of(from).c_str(), target.c_str()) != 0) return false;
  fsync_folder(target.substr(0, target.find_last_of('/')));
  return true;
}

// An empty text means the file can be opened or is not there at all; otherwise it says why read
// would fail.
std::string PosixDataFolder::read_problem(const std::string& name) const {
  if (!scene::is_safe_name(name)) return "not a name inside the data folder";
  const std::string path = path_of(name);
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) return {};  // nothing there
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return error_text(errno);  // a dangling link, a loop
  if (S_ISDIR(st.st_mode)) return "a folder is in its place";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return error_text(errno);
  ::close(fd);
  return {};
}

bool PosixDataFolder::exists(const std::string& name) const {
  if (!scene::is_safe_name(name)) return false;
  struct stat st {};
  // stat follows links, so a link to a regular file counts as existing.
  return ::stat(path_of(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> PosixDataFolder::list(const std::string& dir) const {
  std::vector<std::string> out;
  // An empty name stands for the root itself; is_safe_name is not asked about it.
  if (!dir.empty() && !check_name(dir)) return out;
  const std::string path = dir.empty() ? root_ : path_of(dir);
  DIR* d = ::opendir(path.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == ".." || is_temp_name(n)) continue;
    struct stat st {};
    if (::stat((path + "/" + n).c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(n);
  }
  ::closedir(d);
  // readdir gives no fixed order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<PosixDataFolder> make_temp_data_folder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp) ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string templ = base + "/gunbench-XXXXXX";
  // mkdtemp creates the folder and writes its unique name over the X's in place, so templ is the
  // real path afterwards.
  if (!::mkdtemp(templ.data())) {
    scene::log().error("data.folder_failed", "could not make a temporary folder under " + base + ": " +
                                                 error_text(errno));
    return nullptr;
  }
  auto folder = std::make_unique<PosixDataFolder>(templ);
  folder->set_remove_on_destroy(true);
  return folder;
}

std::string default_data_folder_path() {
  // The XDG rules ignore a relative $XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/gunbench";
  const char* home = std::getenv("HOME");
  std::string h = (home && *home) ? home : "";
  // Without a usable HOME the password database is asked, and failing that the current folder is
  // used.
  if (h.empty())
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
  if (h.empty()) h = ".";
  return h + "/.local/share/gunbench";
}

}  // namespace platform
