/*
 * Starts child processes and collects their exit statuses. Launch and RunToEnd share Spawn, which
 * turns the arguments into the C array the system call wants. A child that started is then waited
 * for through WaitFor, on a detached thread for Launch and on the caller's own thread for
 * RunToEnd.
 */
#include "platform/engine/device/SpawnLauncher.h"

#include "platform/engine/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {
namespace {

std::optional<int> WaitFor(int pid) {
  int status = 0;
  // A signal can interrupt the wait while the child still runs; EINTR therefore waits again, and
  // other errors give up.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::nullopt;
    }
  }
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  return std::nullopt;
}

} // namespace

int SpawnLauncher::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) {
    Log::Error("no program to start");
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) {
    // These pointers borrow the strings of argv, which must stay unchanged until the spawn call
    // returns.
    args.push_back(const_cast<char*>(a.c_str()));
  }
  // The system finds the end of the arguments by this null pointer, hence the extra place reserved
  // above.
  args.push_back(nullptr);
  pid_t pid = -1;
  const int error = ::posix_spawnp(&pid, args.front(), nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    Log::Error("could not start " + argv.front() + ": " + std::strerror(error));
    return -1;
  }
  return pid;
}

bool SpawnLauncher::Launch(const std::vector<std::string>& argv) {
  const int pid = Spawn(argv);
  if (pid < 0) {
    return false;
  }
  // The opener hands the page to the browser and ends; reap it so no zombie is left.
  std::thread([pid] { WaitFor(pid); }).detach();
  return true;
}

std::optional<int> SpawnLauncher::RunToEnd(const std::vector<std::string>& argv) {
  const int pid = Spawn(argv);
  if (pid < 0) {
    return std::nullopt;
  }
  return WaitFor(pid);
}

} // namespace engine
