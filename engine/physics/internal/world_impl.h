/*
 * Builds the stores, the queries and the contact tracker around one shared core. Stepping,
 * destroying a body and changing layers each touch several of these parts, so they live here and
 * not in one store.
 */
#pragma once
// WorldImpl: the parts of a PhysicsWorld, wired together, and the operations that span them.
#include "engine/physics/internal/body_forces.h"
#include "engine/physics/internal/body_store.h"
#include "engine/physics/internal/collider_store.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/mover_store.h"
#include "engine/physics/internal/world_core.h"
#include "engine/physics/internal/world_queries.h"
#include "engine/physics/physics_world.h"

namespace engine::internal {

class WorldImpl {
 public:
  explicit WorldImpl(const WorldSettings& settings)
      : Core(settings.Gravity, settings.Layers),
        Bodies(Core),
        Forces(Core),
        Colliders(Core, Bodies),
        Movers(Core),
        Queries(Core) {}

  void Step();
  void DestroyBody(BodyId body);
  void SetLayers(const LayerSettings& layers);

  // Members are built in this order and destroyed in reverse: Core must come before the parts
  // constructed from it, and Bodies before Colliders.
  WorldCore Core;
  BodyStore Bodies;
  BodyForces Forces;
  ColliderStore Colliders;
  MoverStore Movers;
  ContactTracker Contacts;
  WorldQueries Queries;
};

}  // namespace engine::internal
