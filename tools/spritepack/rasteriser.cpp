// gb-spritepack: rsvg-convert driver (see rasteriser.h).
#include "spritepack/rasteriser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

// Runs one child process per job with a bounded number alive at once, tracking them in a map from
// process id to job. The main loop alternates between filling free slots and reaping one finished
// child. The first failure stops new starts, but children already running are still reaped before
// it is thrown. Reaping accepts any child of this process, so the status of an unrelated child
// that ends meanwhile is consumed here too.
extern char** environ;

namespace gb::spritepack {
namespace {

pid_t start(const std::string& rsvg, const RasterJob& job) {
  std::vector<std::string> args = {rsvg,
                                   "--format", "png",
                                   "--width", std::to_string(job.width),
                                   "--height", std::to_string(job.height),
                                   "--output", job.png,
                                   job.svg};
  // These pointers refer into the strings of args, so args must be complete before this and stay
  // unchanged until the spawn returns.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) throw std::runtime_error("cannot run " + rsvg + ": " + std::strerror(rc));
  return pid;
}

std::string describe(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace

void rasterise_all(const std::string& rsvg, const std::vector<RasterJob>& jobs, int parallel) {
  if (parallel < 1) parallel = 1;
  std::map<pid_t, const RasterJob*> running;
  std::string failure;
  size_t next = 0;
  while (next < jobs.size() || !running.empty()) {
    while (failure.empty() && next < jobs.size() && int(running.size()) < parallel) {
      try {
        running[start(rsvg, jobs[next])] = &jobs[next];
      } catch (const std::exception& e) {
        failure = e.what();
      }
      ++next;
    }
    // Reached when a start fails with nothing running: jobs may remain, but waiting would fail for
    // lack of children.
    if (running.empty()) break;
    // Wait for one of our own children (only those we started are in `running`).
    int status = 0;
    pid_t done = -1;
    for (;;) {
      done = waitpid(-1, &status, 0);
      if (done >= 0 || errno != EINTR) break;
    }
    if (done < 0) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    auto it = running.find(done);
    if (it == running.end()) continue;
    const RasterJob* job = it->second;
    running.erase(it);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::error_code ec;
      // The error_code form keeps a missing output file from throwing and hiding the real failure.
      std::filesystem::remove(job->png, ec);
      if (failure.empty()) failure = job->svg + ": rsvg-convert failed (" + describe(status) + ")";
    }
  }
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace gb::spritepack
