/*
 * Swaps the material on the renderer beside this component; Velka::ApplySkin calls it for mode and
 * difficulty skins.
 */
#include "enemies/z_model.h"

#include "engine/render/mesh_renderer.h"

void ZModel::Register(engine::ComponentRegistry& registry) { registry.Add<ZModel>("ZModel"); }

void ZModel::SetSkin(const engine::MaterialRef& material) {
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || !material) return;
  renderer->material = material;
}
