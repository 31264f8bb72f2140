/*
 * Forks and execs a child with its stdin and stdout on pipes and its stderr in a log file, then
 * trades single lines with it. Start must succeed before Ask can work: it leaves the parent one
 * write end and one read end. Ask writes a command to the first and polls the second until a
 * newline turns up, keeping surplus bytes in _pending for the next call. Finish closes the write
 * end, reaps the child and resets the descriptors; the destructor runs it too.
 */
#include "tests/app/window/velka_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/automation/json_line.h"

extern char** environ;

namespace testing_support {

VelkaProcess::~VelkaProcess() { Finish(); }

bool VelkaProcess::Start(const std::string& executable, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, const std::string& logFile, std::string& error) {
  // A child that dies early must show as a failed answer, not kill the test on the next write.
  signal(SIGPIPE, SIG_IGN);
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log < 0) {
    error = "cannot write " + logFile + ": " + std::strerror(errno);
    return false;
  }
  int in[2], out[2];
  if (pipe(in) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    close(log);
    return false;
  }
  if (pipe(out) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    close(in[0]);
    close(in[1]);
    close(log);
    return false;
  }
  // Everything the child needs is built before the fork: after it only exec-safe calls run.
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  envText.insert(envText.end(), environment.begin(), environment.end());
  // These vectors hold bare pointers into envText and argText, so each is filled only once its
  // text vector has stopped growing; a later reallocation would leave them dangling.
  std::vector<char*> env, argv;
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argText{executable};
  argText.insert(argText.end(), arguments.begin(), arguments.end());
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);

  _pid = fork();
  if (_pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    for (int fd : {in[0], in[1], out[0], out[1], log}) close(fd);
    return false;
  }
  if (_pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(in[0]);
    // If the child kept this copy of the write end, its stdin would never reach end of file when
    // the parent closes its own.
    close(in[1]);
    close(out[0]);
    close(out[1]);
    close(log);
    execve(argv[0], argv.data(), env.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers inherited
    // from the parent, and Finish then reports 127.
    _exit(127);
  }
  close(in[0]);
  // With the parent's copy gone, the child's end shows up in Ask as a read of 0 instead of a wait
  // for the timeout.
  close(out[1]);
  close(log);
  _toChild = in[1];
  _fromChild = out[0];
  return true;
}

bool VelkaProcess::Ask(const std::string& command, std::string& answer, int timeoutSeconds) {
  answer.clear();
  if (_toChild < 0) return false;
  const std::string line = command + "\n";
  for (size_t sent = 0; sent < line.size();) {
    ssize_t n = write(_toChild, line.data() + sent, line.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    // Looked at before polling, since the answer may already have been read: after "a\nb\n"
    // arrives at once, this call returns "a" and the next returns "b" without touching the pipe.
    if (size_t end = _pending.find('\n'); end != std::string::npos) {
      answer = _pending.substr(0, end);
      _pending.erase(0, end + 1);
      return true;
    }
    // Recomputed on each round, so interrupted polls and partial lines use up the one deadline
    // instead of restarting it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{_fromChild, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[4096];
    ssize_t n = read(_fromChild, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    _pending.append(buffer, static_cast<size_t>(n));
  }
  answer = _pending;
  return false;
}

engine::Value VelkaProcess::AskValue(const std::string& command, int timeoutSeconds) {
  std::string line, error;
  engine::Value value;
  if (!Ask(command, line, timeoutSeconds) || !engine::ParseJsonLine(line, value, error)) return engine::Value();
  return value;
}

int VelkaProcess::Finish() {
  if (_toChild >= 0) close(_toChild);
  _toChild = -1;
  if (_pid <= 0) return -1;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(_pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // Makes a second call, such as the destructor's after an explicit Finish, return -1 without
  // waiting again.
  _pid = -1;
  if (_fromChild >= 0) close(_fromChild);
  _fromChild = -1;
  return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
