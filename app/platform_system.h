#pragma once
// PlatformSystem: the run's stored settings, application services and streaming-asset reads.
// Completed reads reach the game at the start of a frame; headless, every read requested so far
// is finished first, so a run repeats exactly whatever the disk's timing.
#include <memory>

#include "engine/core/system.h"
#include "engine/platform/application.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/streaming_asset_loader.h"

namespace app {

class PlatformSystem : public engine::System {
 public:
  PlatformSystem(const std::string& prefsDir, const std::string& lang, bool deterministic);
  ~PlatformSystem() override;

  void OnFrameBegin() override;
  // Writes the stored settings; called on a clean quit.
  void Flush();

  engine::StoredSettings& Settings() { return *_settings; }
  engine::Application& GetApplication() { return _application; }

 private:
  std::unique_ptr<engine::StoredSettings> _settings;
  engine::Application _application;
  std::unique_ptr<engine::StreamingAssetLoader> _streaming;
  bool _deterministic;
};

}  // namespace app
