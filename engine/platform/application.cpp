/*
 * Answers the game's questions about its platform and carries out its requests; a refused language
 * code or refresh rate is logged and leaves the earlier value in force. OpenURL puts an address
 * through CheckOpenableUrl before the launcher sees it. Current reads an atomic pointer that
 * SetCurrent stores and the destructor clears.
 */
#include "engine/platform/application.h"

#include "engine/core/log.h"
#include "engine/platform/openable_url.h"

namespace engine {
namespace {

std::atomic<Application*> g_current{nullptr};

}  // namespace

Application::Application() : _launcher(std::make_unique<RecordingUrlLauncher>()) {}

Application::~Application() {
  Application* self = this;
  // Clears the pointer only if it still names this instance; a plain store of null would also drop
  // another instance made current since.
  g_current.compare_exchange_strong(self, nullptr);
}

engine::SystemLanguage Application::SystemLanguage() const {
  return _languageOverride ? *_languageOverride : LanguageFromEnvironment();
}

bool Application::SetLanguageOverride(std::string_view code) {
  if (code.empty()) {
    _languageOverride.reset();
    return true;
  }
  std::optional<engine::SystemLanguage> language = LanguageFromCode(code);
  if (!language) {
    LogWarning("unknown language code '" + std::string(code) +
               "' ignored; use a two-letter code such as EN, RU, DE, ES or PT");
    return false;
  }
  _languageOverride = language;
  return true;
}

NetworkReachability Application::InternetReachability() const { return ReadNetworkReachability(); }

bool Application::OpenURL(std::string_view url) {
  if (std::string problem = CheckOpenableUrl(url); !problem.empty()) {
    // The address may be long or hostile: log a bounded prefix of it.
    std::string shown(url.substr(0, 200));
    for (char& c : shown) {
      // Replaces control bytes, so a line break in the address cannot split the log line. The cast
      // keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so less than
      // 0x20.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    LogWarning("not opening \"" + shown + (url.size() > 200 ? "..." : "") + "\": " + problem);
    return false;
  }
  PlatformResult launched = _launcher->Launch(std::string(url));
  if (!launched) {
    LogError(launched.Error);
    return false;
  }
  return true;
}

void Application::SetUrlLauncher(std::unique_ptr<UrlLauncher> launcher) {
  // A null launcher brings back the recording one, so _launcher is never null; OpenURL and
  // GetUrlLauncher dereference it unchecked.
  _launcher = launcher ? std::move(launcher) : std::make_unique<RecordingUrlLauncher>();
}

void Application::SetDisplayRefreshRate(RefreshRate rate) {
  if (rate.Numerator == 0 || rate.Denominator == 0) {
    LogWarning("display refresh rate " + std::to_string(rate.Numerator) + "/" + std::to_string(rate.Denominator) +
               " ignored; keeping " + std::to_string(_refreshRate.Numerator) + "/" +
               std::to_string(_refreshRate.Denominator));
    return;
  }
  _refreshRate = rate;
}

Application& Application::Current() {
  if (Application* current = g_current.load()) return *current;
  // Built on the first call that finds no current instance. What is set on it does not carry over
  // to an instance made current later.
  static Application fallback;
  return fallback;
}

void Application::SetCurrent(Application* application) { g_current.store(application); }

}  // namespace engine
