/*
 * Offers one call that enters the enemies' component types in the engine's registry, leaving the
 * details to each class's own Register; base types must precede the types derived from them.
 */
#include "enemies/register.h"

#include "enemies/damage_life.h"
#include "enemies/glasses_velka.h"
#include "enemies/hide.h"
#include "enemies/hider_in_cabinet.h"
#include "enemies/velka.h"
#include "enemies/velka_bat.h"
#include "enemies/z_model.h"

void RegisterEnemiesComponents(engine::ComponentRegistry& registry) {
  DamageLife::Register(registry);
  VelkaBat::Register(registry);
  GlassesVelka::Register(registry);
  ZModel::Register(registry);
  Velka::Register(registry);
  // The base before the hiding places that derive from it.
  Hide::Register(registry);
  HiderInCabinet::Register(registry);
}
