#pragma once
// Opens addresses with the desktop's opener (`xdg-open URL`), started directly with fork and
// exec: no shell ever sees the address, so no character in it can change what runs. The opener
// gets /dev/null as stdin and stdout (stdout carries the automation protocol) and is reaped at
// once, so no zombie is left.
#include <string>

#include "engine/platform/url_launcher.h"

namespace engine {

class XdgOpenLauncher final : public UrlLauncher {
 public:
  // `program` is a path, or a bare name looked up in PATH (default "/usr/local/bin:/usr/bin:/bin").
  explicit XdgOpenLauncher(std::string program = "xdg-open");

  // Fails, with the reason, when the program cannot be found or started.
  PlatformResult Launch(const std::string& url) override;

 private:
  std::string _program;
};

}  // namespace engine
