#pragma once
// Runs a piece of a test in a forked child, for what must not touch the test process itself:
// resource limits, dropped privileges. The body returns an exit code (0 = its checks passed);
// gtest assertions inside it would be lost, so it reports through that code.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::test {

// The child's exit code, or 128 + signal number when a signal ended it, or -1 if fork failed.
inline int RunInChildProcess(const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(body());
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace engine::test
