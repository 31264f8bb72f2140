#pragma once
// Hands a checked web address to something that opens it. The window frontend installs
// XdgOpenLauncher; headless runs and tests keep the RecordingUrlLauncher, which opens nothing.
#include <string>
#include <vector>

#include "engine/platform/platform_result.h"

namespace engine {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // `url` has already passed CheckOpenableUrl. Returns once the opener has started.
  virtual PlatformResult Launch(const std::string& url) = 0;
};

// Keeps every request, in order, for tests and the automation protocol.
class RecordingUrlLauncher final : public UrlLauncher {
 public:
  PlatformResult Launch(const std::string& url) override {
    _requests.push_back(url);
    return {};
  }
  const std::vector<std::string>& Requests() const { return _requests; }

 private:
  std::vector<std::string> _requests;
};

}  // namespace engine
