#pragma once
// Application services the game asks of the platform: product name, device language, internet
// reachability, opening web pages, quitting, frame rate, screen sleep and display refresh rate.
//
// Main thread only, except Quit() and IsQuitRequested(), which are safe from any thread and from
// a signal handler (a SIGTERM can ask for the same clean quit as the menu).
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/network_reachability.h"
#include "engine/platform/refresh_rate.h"
#include "engine/platform/system_language.h"
#include "engine/platform/url_launcher.h"

namespace engine {

class Application {
 public:
  static constexpr std::string_view PRODUCT_NAME = "Velka's House";
  // SleepTimeout values: keep the screen on, or leave it to the desktop's setting.
  static constexpr int NEVER_SLEEP = -1;
  static constexpr int SYSTEM_SETTING = -2;

  // Starts with a RecordingUrlLauncher, so nothing is opened until the frontend installs one.
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  static std::string_view ProductName() { return PRODUCT_NAME; }

  // The --lang override when set, else the process locale (LanguageFromEnvironment), read at
  // each call.
  engine::SystemLanguage SystemLanguage() const;
  // `code` as for LanguageFromCode ("EN", "ru", "pt-BR"); empty clears the override. An unknown
  // code is logged and refused (false), leaving the previous choice in force.
  bool SetLanguageOverride(std::string_view code);

  // From the routing tables, at each call; sends nothing.
  NetworkReachability InternetReachability() const;

  // Opens an absolute http/https address (see CheckOpenableUrl) through the installed launcher.
  // Anything else is refused with a log line naming the address and the reason; false then.
  bool OpenURL(std::string_view url);
  void SetUrlLauncher(std::unique_ptr<UrlLauncher> launcher);
  UrlLauncher& GetUrlLauncher() { return *_launcher; }

  // Asks for a clean quit; the engine ends the frame loop and saves the settings.
  void Quit() { _quitRequested.store(true); }
  bool IsQuitRequested() const { return _quitRequested.load(); }

  // Frames per second the window aims for; -1 (default) or any value <= 0 means the platform
  // default (follow the display's vertical sync).
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

  // Seconds without input before the screen may sleep, or NEVER_SLEEP / SYSTEM_SETTING
  // (default).
  int SleepTimeout() const { return _sleepTimeout; }
  void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

  // 60/1 until the window reports the display's rate. A zero denominator or numerator is
  // ignored with a warning.
  RefreshRate DisplayRefreshRate() const { return _refreshRate; }
  void SetDisplayRefreshRate(RefreshRate rate);

  // The process-wide services the engine set up. Before SetCurrent, a default instance (which
  // opens nothing) is returned.
  static Application& Current();
  // Not owning; a destroyed current instance clears itself.
  static void SetCurrent(Application* application);

 private:
  std::optional<engine::SystemLanguage> _languageOverride;
  std::unique_ptr<UrlLauncher> _launcher;
  std::atomic<bool> _quitRequested{false};
  int _targetFrameRate = -1;
  int _sleepTimeout = SYSTEM_SETTING;
  RefreshRate _refreshRate;
};

}  // namespace engine
