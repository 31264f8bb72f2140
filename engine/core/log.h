#pragma once
// The engine log: plain lines to stderr ("[time] LEVEL message") and a buffer that the
// automation protocol drains. Safe to call from any thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Lines logged since the previous drain, oldest first, each as "LEVEL message".
std::vector<std::string> DrainLogBuffer();

// Quiet mode stops the stderr copy (tests that expect errors); the buffer still fills.
void SetLogToStderr(bool enabled);

// The game-time stamp written in front of each line; the engine sets it each frame.
void SetLogClock(double gameTime);

}  // namespace engine
