/*
 * Formats each message, prints it if enabled and buffers it until drained. One mutex covers
 * printing and buffering, so both show the same order; the stderr switch and clock are atomics,
 * set without it.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

// The buffer is bounded so that a run nobody drains cannot grow without limit.
constexpr size_t kMaxBufferedLines = 10000;

// A function-local static is created on first use, so logging also works during static
// initialisation.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
std::deque<std::string>& Buffer() {
  static std::deque<std::string> lines;
  return lines;
}
std::atomic<bool> g_toStderr{true};
std::atomic<double> g_clock{0.0};

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "INFO";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  std::string line = std::string(LevelName(level)) + " " + std::string(message);
  std::lock_guard lock(LogMutex());
  // The time stamp goes only to stderr, not into the buffered line.
  if (g_toStderr.load()) std::fprintf(stderr, "[%9.3f] %s\n", g_clock.load(), line.c_str());
  auto& buffer = Buffer();
  buffer.push_back(std::move(line));
  if (buffer.size() > kMaxBufferedLines) buffer.pop_front();
}

std::vector<std::string> DrainLogBuffer() {
  std::lock_guard lock(LogMutex());
  std::vector<std::string> out(Buffer().begin(), Buffer().end());
  Buffer().clear();
  return out;
}

void SetLogToStderr(bool enabled) { g_toStderr.store(enabled); }
void SetLogClock(double gameTime) { g_clock.store(gameTime); }

}  // namespace engine
