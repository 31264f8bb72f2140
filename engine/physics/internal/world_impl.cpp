#include "engine/physics/internal/world_impl.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::internal {

void WorldImpl::Step() {
  Bodies.PreStep(Core.FixedDelta);
  // One step of exactly the fixed delta: no substeps, no interpolation.
  Core.Dynamics().stepSimulation(Core.FixedDelta, 0);
  Bodies.PostStep();
  Contacts.Update(Core);
  ++Core.StepCount;
}

void WorldImpl::DestroyBody(BodyId body) {
  if (!Core.Find(body)) return;
  Colliders.DetachAll(body);
  Bodies.Destroy(body);
}

void WorldImpl::SetLayers(const LayerSettings& layers) {
  Core.Layers = layers;
  // Every object's filter data depends on the table; rebuilding re-filters their pairs.
  std::vector<uint32_t> bodies;
  Core.Bodies.ForEach([&](uint32_t slot, BodyRecord&) { bodies.push_back(slot); });
  Core.Colliders.ForEach([&](uint32_t slot, ColliderRecord& collider) {
    if (collider.MoverSlot != NO_SLOT || !collider.Object) return;
    Core.RefreshColliderInfo(collider, slot);
    if (collider.InWorld) Core.Reinsert(collider.Object.get());
  });
  for (uint32_t slot : bodies) Bodies.Rebuild(slot);
  std::vector<MoverId> movers;
  Core.Movers.ForEach([&](uint32_t slot, MoverRecord&) { movers.push_back(Core.MoverIdOf(slot)); });
  for (MoverId mover : movers) Movers.Configure(mover, Core.Find(mover)->Settings);
}

}  // namespace engine::internal
