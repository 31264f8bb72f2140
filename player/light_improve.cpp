/*
 * Writes setBias to the light on every frame, so a bias set elsewhere does not last.
 */
#include "player/light_improve.h"

#include "engine/render/light.h"

void LightImprove::Register(engine::ComponentRegistry& registry) {
  registry.Add<LightImprove>("LightImprove").Field("setBias", &LightImprove::setBias);
}

void LightImprove::OnFrame() {
  if (engine::Light* light = GetComponent<engine::Light>()) light->shadowBias = setBias;
}
