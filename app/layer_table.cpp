/*
 * Loads the layer settings once for two users: names and tags go to the engine's shared table, and
 * the full settings return to the caller.
 */
#include "app/layer_table.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/platform/asset_paths.h"

namespace app {

engine::LayerSettings LoadAndPublishLayerTable() {
  engine::LayerSettingsResult result = engine::LoadLayerSettings(engine::AssetPaths::Root() / "settings" / "layers.json");
  if (!result.Ok()) engine::LogError(result.Error + " (using the built-in layer table)");
  // Goes through every layer number, so names set by an earlier call are replaced.
  for (int layer = 0; layer < engine::Layers::COUNT; ++layer) {
    engine::Layers::SetLayerName(layer, result.Settings.LayerName(layer));
  }
  engine::Layers::SetTags(result.Settings.Tags());
  return result.Settings;
}

}  // namespace app
