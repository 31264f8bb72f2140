#include "engine/scene/internal/discarded_objects.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine::internal {
namespace {

SceneObject& HolderOf(Engine& engine) {
  static std::map<const Engine*, Ref<SceneObject>> holders;
  Ref<SceneObject>& holder = holders[&engine];
  // A master copy is never live, so nothing below it runs a hook while it waits.
  if (!holder) holder = engine.CreateDetachedObject("(discarded scene objects)", nullptr, nullptr, true);
  return *holder;
}

}  // namespace

void DiscardBuiltObjects(Engine& engine, const std::vector<SceneObject*>& roots) {
  if (roots.empty()) return;
  SceneObject& holder = HolderOf(engine);
  for (SceneObject* root : roots) {
    root->GetTransform().SetParent(&holder.GetTransform(), false);
    engine.Destroy(root);
  }
}

}  // namespace engine::internal
