#pragma once
// DamageLife: the injection receiver on each enemy an injector can hit. The injector looks for it
// on the object its ray hits and calls Damage; the enemy subscribes to TakeInject and decides what
// the hit does. With nobody subscribed (an enemy placed for a finale) a hit has no effect.
#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

class DamageLife : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Raises TakeInject(isFully, _timeImpact) when anyone is subscribed. isFully: the injector was
  // loaded with sleeping pills; false for an empty one.
  void Damage(bool isFully);

  // Raised on each hit with (isFully, sleep time in seconds).
  engine::Action<bool, float> TakeInject;
  // Designer-set: seconds of sleep handed on with every hit; 0 or less means a sleep without end.
  float _timeImpact = 0.0f;
};
