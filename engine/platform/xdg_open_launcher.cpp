#include "engine/platform/xdg_open_launcher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

extern char** environ;

namespace engine {
namespace {

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Resolved before fork, because between fork and exec only async-signal-safe calls are allowed.
std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
  const char* pathVariable = std::getenv("PATH");
  std::string_view path = pathVariable && pathVariable[0] ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = path.find(':');
    std::string_view folder = path.substr(0, colon);
    // An empty PATH entry would mean the working folder: never run a program from there.
    if (!folder.empty() && folder.front() == '/') {
      std::string candidate = std::string(folder) + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) return "";
    path.remove_prefix(colon + 1);
  }
}

}  // namespace

XdgOpenLauncher::XdgOpenLauncher(std::string program) : _program(std::move(program)) {}

PlatformResult XdgOpenLauncher::Launch(const std::string& url) {
  std::string executable = FindProgram(_program);
  if (executable.empty()) {
    return PlatformResult::Failure("cannot open " + url + ": " + _program + " was not found or is not executable");
  }

  int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0) return PlatformResult::Failure("cannot open /dev/null: " + SystemReason(errno));
  // The opener reports a failed exec through this pipe; a successful exec closes it empty.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    ::close(devNull);
    return PlatformResult::Failure("cannot start " + executable + ": " + SystemReason(errno));
  }
  char* argv[] = {const_cast<char*>(executable.c_str()), const_cast<char*>(url.c_str()), nullptr};

  pid_t child = ::fork();
  if (child == 0) {
    // A middle process that exits at once hands the opener to init, which reaps it.
    ::setsid();
    pid_t opener = ::fork();
    if (opener == 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDOUT_FILENO);
      ::execve(argv[0], argv, environ);
      int error = errno;
      ssize_t ignored = ::write(report[1], &error, sizeof error);
      (void)ignored;
      ::_exit(127);
    }
    if (opener < 0) {
      int error = errno;
      ssize_t ignored = ::write(report[1], &error, sizeof error);
      (void)ignored;
    }
    ::_exit(0);
  }
  int forkError = errno;
  ::close(report[1]);
  ::close(devNull);
  if (child < 0) {
    ::close(report[0]);
    return PlatformResult::Failure("cannot start " + executable + ": " + SystemReason(forkError));
  }
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof execError)) {
    return PlatformResult::Failure("cannot start " + executable + ": " + SystemReason(execError));
  }
  return {};
}

}  // namespace engine
