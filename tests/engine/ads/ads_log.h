#pragma once
// Keeps the engine log off stderr for one test and collects its lines ("INFO ads: ...").
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::test {

class AdsLog {
 public:
  AdsLog() {
    SetLogToStderr(false);
    DrainLogBuffer();
  }
  ~AdsLog() { SetLogToStderr(true); }
  AdsLog(const AdsLog&) = delete;
  AdsLog& operator=(const AdsLog&) = delete;

  const std::vector<std::string>& Lines() {
    for (std::string& line : DrainLogBuffer()) _lines.push_back(std::move(line));
    return _lines;
  }
  // The lines that start with "<LEVEL> ads: ", without the level.
  std::vector<std::string> AdsLines(const std::string& level = "INFO") {
    std::vector<std::string> found;
    for (const std::string& line : Lines()) {
      if (line.rfind(level + " ads: ", 0) == 0) found.push_back(line.substr(level.size() + 1));
    }
    return found;
  }
  bool Contains(const std::string& level, const std::string& fragment) {
    for (const std::string& line : Lines()) {
      if (line.rfind(level + " ", 0) == 0 && line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> _lines;
};

}  // namespace engine::test
