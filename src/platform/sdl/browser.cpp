// browser.cpp: the address check and the spawn of xdg-open.
#include "platform/sdl/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "scene/log.h"

// Checks a web address and hands it to xdg-open in a child process that is not waited for.
// open_in_browser stops at an address browser_url_allowed rejects, collects earlier children that
// have ended, then spawns the new one and keeps its process id in the list behind started().
// reap_browser_processes takes ended children off that list. The list has no lock, so these calls
// belong on one thread.
extern char** environ;

namespace platform::sdl {

namespace {

bool starts_with_nocase(const std::string& s, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[i];
    // Only `s` is folded, so `prefix` must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Processes started here that have not been waited for.
std::vector<pid_t>& started() {
  static std::vector<pid_t> pids;
  return pids;
}

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool browser_url_allowed(const std::string& url, std::string* why) {
  std::size_t rest = 0;
  if (starts_with_nocase(url, "https://"))
    rest = 8;
  else if (starts_with_nocase(url, "http://"))
    rest = 7;
  else
    return fail(why, "only http: and https: addresses are opened");
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return fail(why, "the address holds a blank, a control character or a non-ASCII byte");
  // The host: up to the first '/', '?' or '#'; after an optional "user@".
  std::size_t end = url.find_first_of("/?#", rest);
  std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
  // The last '@' ends the user part: "me@host:80" leaves "host:80", while "me@" leaves nothing and
  // "me@:80" leaves ":80", both refused below.
  std::size_t at = authority.rfind('@');
  std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host[0] == ':') return fail(why, "the address names no host");
  return true;
}

bool open_in_browser(const std::string& url) {
  std::string why;
  if (!browser_url_allowed(url, &why)) {
    scene::log().warning("desktop.url_refused", "not opening \"" + url + "\": " + why);
    return false;
  }
  reap_browser_processes();
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so the message is made from rc and not from
  // errno.
  if (rc != 0) {
    scene::log().error("desktop.url_failed", "could not start xdg-open for " + url + ": " + std::strerror(rc));
    return false;
  }
  started().push_back(pid);
  scene::log().info("desktop.url_opened", "opening " + url + " in the browser (xdg-open, process " +
                                              std::to_string(pid) + ")");
  return true;
}

void reap_browser_processes() {
  auto& pids = started();
  for (std::size_t i = 0; i < pids.size();) {
    int status = 0;
    pid_t r = waitpid(pids[i], &status, WNOHANG);
    // ECHILD means there is no such child left to wait for; keeping its id would retry it forever.
    // A result of 0 means it still runs.
    if (r == pids[i] || (r < 0 && errno == ECHILD)) {
      // The last id fills the gap and i stays put, so the moved id is checked next.
      pids[i] = pids.back();
      pids.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace platform::sdl
