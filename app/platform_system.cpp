/*
 * Owns the platform services of a run and makes them reachable through the engine's
 * current-instance pointers. Those pointers are set in the constructor and cleared in the
 * destructor, so the services are available exactly as long as this system lives. Finished asset
 * reads are handed over in OnFrameBegin.
 */
#include "app/platform_system.h"

#include "engine/core/log.h"
#include "engine/platform/asset_paths.h"

namespace app {

PlatformSystem::PlatformSystem(const std::string& prefsDir, const std::string& lang, bool deterministic)
    : _settings(engine::StoredSettings::Open(prefsDir)), _deterministic(deterministic) {
  engine::StoredSettings::SetCurrent(_settings.get());
  engine::Application::SetCurrent(&_application);
  if (!lang.empty() && !_application.SetLanguageOverride(lang)) {
    engine::LogWarning("unknown language code '" + lang + "' for --lang; using the locale");
  }
  _streaming = std::make_unique<engine::StreamingAssetLoader>(engine::AssetPaths::StreamingAssets());
  engine::StreamingAssetLoader::SetCurrent(_streaming.get());
}

// The body runs before the members are destroyed, so no current pointer is left referring to a
// dead object.
PlatformSystem::~PlatformSystem() {
  engine::StreamingAssetLoader::SetCurrent(nullptr);
  engine::Application::SetCurrent(nullptr);
  engine::StoredSettings::SetCurrent(nullptr);
}

void PlatformSystem::OnFrameBegin() {
  if (_deterministic) _streaming->FinishAndDeliverAll();
  else _streaming->DeliverPending();
}

void PlatformSystem::Flush() {
  engine::PlatformResult result = _settings->Save();
  (void)result;  // a failed save is logged by the store and keeps the old file
}

}  // namespace app
