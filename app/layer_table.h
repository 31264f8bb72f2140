#pragma once
// The layer names, collision matrix and tags of assets/settings/layers.json, published to the
// engine's layer table so scene files can name layers and tags. A broken file is reported and the
// built-in table is used.
#include "engine/physics/layer_settings.h"

namespace app {

engine::LayerSettings LoadAndPublishLayerTable();

}  // namespace app
