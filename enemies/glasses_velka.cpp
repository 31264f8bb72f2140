/*
 * Adds a copy of a given template under the owning scene object, or takes that object out of the
 * scene; both requests go through the object's engine.
 */
#include "enemies/glasses_velka.h"

#include "engine/core/engine.h"

void GlassesVelka::Register(engine::ComponentRegistry& registry) {
  registry.Add<GlassesVelka>("GlassesVelka").Method("Delete", &GlassesVelka::Delete);
}

void GlassesVelka::SpawnGlasses(const engine::Ref<engine::SceneObject>& glassesTemplate) {
  if (!glassesTemplate) return;
  GetSceneObject().GetEngine().Instantiate(*glassesTemplate, &GetSceneObject());
}

void GlassesVelka::Delete() {
  engine::SceneObject& object = GetSceneObject();
  object.SetActive(false);
  object.GetEngine().Destroy(&object);
}
