#pragma once
// One run of the game as shipped — the real scene and language files — driven in process through
// the automation protocol, with its stored settings in a folder of the test's choosing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"
#include "engine/platform/stored_settings.h"
#include "tests/flow/flow_test_world.h"

namespace menu_test {

inline constexpr const char* PERCENT = "LoadingCanvas/LoaderPanelBeetweenScens-Progres/Percent";
inline constexpr const char* PANEL = "LoadingCanvas/LoaderPanelBeetweenScens-Progres";

struct RunOptions {
  std::string lang = "EN";  // empty: the device language comes from the locale
  std::string ads = "fill";
};

class MenuRun {
 public:
  MenuRun(const std::filesystem::path& prefs, RunOptions options = {}) {
    // A new process: nothing of an earlier run's session survives.
    flow_test::FlowTestWorld::ResetDataStatic();
    flow_test::RegisterGameComponents();
    app::AppOptions o;
    o.headless = true;
    o.automation = true;
    o.prefsDir = prefs.string();
    o.lang = options.lang;
    o.adsMode = options.ads;
    _runtime = std::make_unique<app::GameRuntime>(o);
    Cmd(R"({"cmd": "log"})");  // earlier runs' lines
    std::string error;
    started = _runtime->Start(error);
    EXPECT_TRUE(started) << error;
  }

  engine::Value Cmd(const std::string& line) {
    engine::Value request;
    std::string error;
    EXPECT_TRUE(engine::ParseJsonLine(line, request, error)) << line;
    engine::Value answer = _runtime->Automation().HandleValue(request);
    const engine::Value* ok = answer.Find("ok");
    EXPECT_TRUE(ok && ok->AsBool()) << line << " -> " << engine::ToJsonLine(answer);
    return answer;
  }
  // One frame; returns the game time after it.
  double Step(int frames = 1) {
    engine::Value answer = Cmd(R"({"cmd": "step", "frames": )" + std::to_string(frames) + "}");
    return answer.Find("time") ? answer.Find("time")->AsNumber() : 0.0;
  }
  double Time() { return Step(0); }
  std::string Scene() { return Str(Cmd(R"({"cmd": "scene"})"), "scene"); }
  // Steps until the scene is `name`; the seconds that took, or -1 after `maxSeconds`.
  double StepUntilScene(const std::string& name, double maxSeconds) {
    double start = Time();
    while (Scene() != name) {
      if (Step() - start > maxSeconds) return -1.0;
    }
    return Time() - start;
  }
  std::string Get(const std::string& path, const std::string& component, const std::string& field) {
    engine::Value answer = Cmd(R"({"cmd": "get", "path": ")" + path + R"(", "component": ")" + component +
                               R"(", "field": ")" + field + R"("})");
    const engine::Value* value = answer.Find("value");
    if (!value) return "<none>";
    return value->IsString() ? value->AsString() : engine::ToJsonLine(*value);
  }
  std::string Percent() { return Get(PERCENT, "Text", "text"); }
  bool Active(const std::string& path) {
    engine::Value answer = Cmd(R"({"cmd": "find", "path": ")" + path + R"("})");
    const engine::Value* active = answer.Find("active");
    return active && active->AsBool();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    engine::Value answer = Cmd(R"({"cmd": "texts"})");
    if (const engine::Value* list = answer.Find("texts")) {
      for (const engine::Value& t : list->AsArray()) texts.push_back(Str(t, "text"));
    }
    return texts;
  }
  bool ShowsText(const std::string& part) {
    for (const std::string& t : Texts()) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void Click(const std::string& path) { Cmd(R"({"cmd": "click", "path": ")" + path + R"("})"); }
  // Log lines since the last call, kept for Logged().
  const std::vector<std::string>& ReadLog() {
    engine::Value answer = Cmd(R"({"cmd": "log"})");
    if (const engine::Value* lines = answer.Find("lines")) {
      for (const engine::Value& line : lines->AsArray()) _log.push_back(line.AsString());
    }
    return _log;
  }
  // Index of the first log line containing `part`, or -1.
  int Logged(const std::string& part) {
    ReadLog();
    for (size_t i = 0; i < _log.size(); ++i) {
      if (_log[i].find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  std::optional<int> Pref(const std::string& key) {
    engine::Value answer = Cmd(R"({"cmd": "prefs"})");
    const engine::Value* prefs = answer.Find("prefs");
    const engine::Value* value = prefs ? prefs->Find(key) : nullptr;
    return value ? std::optional<int>(static_cast<int>(value->AsNumber())) : std::nullopt;
  }
  engine::Value Ads() { return Cmd(R"({"cmd": "ads"})"); }

  app::GameRuntime& Runtime() { return *_runtime; }
  bool started = false;

 private:
  static std::string Str(const engine::Value& v, const char* key) {
    const engine::Value* s = v.Find(key);
    return s && s->IsString() ? s->AsString() : std::string();
  }

  std::unique_ptr<app::GameRuntime> _runtime;
  std::vector<std::string> _log;
};

// What a later run would read from the settings file.
inline std::optional<int> PrefOnDisk(const std::filesystem::path& prefs, const std::string& key) {
  engine::StoredSettings disk(prefs);
  return disk.HasKey(key) ? std::optional<int>(disk.GetInt(key)) : std::nullopt;
}

inline void StorePrefs(const std::filesystem::path& prefs, const std::vector<std::pair<std::string, int>>& values) {
  engine::StoredSettings disk(prefs);
  for (const auto& [key, value] : values) disk.SetInt(key, value);
  ASSERT_TRUE(disk.Save().Ok());
}

// Sets an environment variable for as long as it lives (the assets folder, the locale).
class EnvironmentOverride {
 public:
  EnvironmentOverride(std::string name, const std::string& value) : _name(std::move(name)) {
    if (const char* old = std::getenv(_name.c_str())) _old = old;
    ::setenv(_name.c_str(), value.c_str(), 1);
  }
  ~EnvironmentOverride() {
    if (_old) ::setenv(_name.c_str(), _old->c_str(), 1);
    else ::unsetenv(_name.c_str());
  }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _old;
};

}  // namespace menu_test
