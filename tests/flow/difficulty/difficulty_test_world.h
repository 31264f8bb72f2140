/*
 * Sets up what the difficulty behaviours reach through globals: registered component types, the
 * current StoredSettings and DataStatic::CurrentDifficulty. The constructor installs them and the
 * destructor takes the settings away and resets the difficulty, so two of these worlds must not be
 * alive at once. A test stores values and adds texts first, then calls Place and steps the world.
 */
#pragma once
// A headless engine for the difficulty behaviours: the shipped assets folder, stored settings in a
// throw-away folder, and a text service filled in code.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/register.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/register.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register.h"
#include "flow/data_static.h"
#include "flow/register.h"
#include "localization/localization_manager.h"
#include "localization/register.h"
#include "tests/support/test_world.h"

namespace difficulty_test {

class DifficultyWorld {
 public:
  DifficultyWorld() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    engine::RegisterRenderComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterUiComponents(registry);
    RegisterLocalizationComponents(registry);
    RegisterFlowComponents(registry);
    // Process id and counter together give each world its own folder, also when several test
    // processes run at the same time.
    static std::atomic<int> counter{0};
    _prefsDir = std::filesystem::temp_directory_path() /
                ("velka_difficulty_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(_prefsDir);
    _settings = std::make_unique<engine::StoredSettings>(_prefsDir);
    engine::StoredSettings::SetCurrent(_settings.get());
    // 0 is none of the three choices, so a test can tell whether the code under test has set a
    // difficulty.
    DataStatic::CurrentDifficulty = 0;
  }
  ~DifficultyWorld() {
    // The global pointer is cleared before the settings it points to are freed, and the settings
    // are freed before their folder is removed. `_world` is destroyed after this body, when no
    // settings are current any more.
    engine::StoredSettings::SetCurrent(nullptr);
    _settings.reset();
    std::error_code ec;
    std::filesystem::remove_all(_prefsDir, ec);
    DataStatic::CurrentDifficulty = 0;
  }

  testing_support::TestWorld& World() { return _world; }
  engine::Engine& Engine() { return _world.Engine(); }
  engine::StoredSettings& Settings() { return *_settings; }
  // What a fresh start of the game would read from disk.
  int StoredOnDisk(const std::string& key, int fallback) const {
    // Opens the folder afresh, so changes in `_settings` that were not saved do not show up.
    engine::StoredSettings reopened(_prefsDir);
    return reopened.GetInt(key, fallback);
  }

  // A text service whose table holds `key` → "<key> text".
  LocalizationManager& AddTexts(std::initializer_list<std::string> keys) {
    auto* texts = Engine().CreateObject("Texts")->AddComponent<LocalizationManager>();
    for (const std::string& key : keys) texts->localizedText[key] = key + " text";
    return *texts;
  }

  // A live copy of a shipped template under a canvas.
  engine::SceneObject& Place(const std::string& templatePath) {
    // The canvas is created on the first call and shared by later ones.
    if (!_canvas) {
      _canvas = Engine().CreateObject("Canvas");
      _canvas->AddComponent<engine::Canvas>();
    }
    engine::SceneLoader loader(Engine());
    std::vector<engine::SceneProblem> problems;
    engine::SceneObject* master = loader.LoadTemplate(templatePath, &problems);
    // Problems of the template fail the test but do not stop it.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    return *Engine().Instantiate(*master, _canvas);
  }

 private:
  testing_support::TestWorld _world;
  std::filesystem::path _prefsDir;
  std::unique_ptr<engine::StoredSettings> _settings;
  engine::SceneObject* _canvas = nullptr;
};

}  // namespace difficulty_test
