#pragma once
// Keeps the engine log off stderr for the length of a test and lets it inspect the lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine::test {

class LogCapture {
 public:
  LogCapture() {
    SetLogToStderr(false);
    DrainLogBuffer();
  }
  ~LogCapture() { SetLogToStderr(true); }

  // Every line logged since the capture began or was cleared, as "LEVEL message".
  const std::vector<std::string>& Lines() {
    for (std::string& line : DrainLogBuffer()) _lines.push_back(std::move(line));
    return _lines;
  }
  void Clear() {
    Lines();
    _lines.clear();
  }

  // Whether one line has `level` ("INFO", "WARN", "ERROR") and contains every fragment.
  bool Has(std::string_view level, const std::vector<std::string>& fragments) {
    for (const std::string& line : Lines()) {
      if (line.rfind(std::string(level) + " ", 0) != 0) continue;
      bool all = true;
      for (const std::string& fragment : fragments) all = all && line.find(fragment) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  // Whether any line has `level`.
  bool Any(std::string_view level) { return Has(level, {}); }

 private:
  std::vector<std::string> _lines;
};

}  // namespace engine::test
