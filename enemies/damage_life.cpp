/*
 * Exposes the sleep time, the subscriber count and the hit call to the component registry, and
 * passes each hit on to the subscribers.
 */
#include "enemies/damage_life.h"

void DamageLife::Register(engine::ComponentRegistry& registry) {
  registry.Add<DamageLife>("DamageLife")
      .Field("_timeImpact", &DamageLife::_timeImpact)
      .Getter("TakeInjectSubscribers", [](const DamageLife& d) { return engine::Value(static_cast<double>(d.TakeInject.Count())); })
      .Method("Damage", &DamageLife::Damage);
}

void DamageLife::Damage(bool isFully) {
  if (TakeInject.Empty()) return;
  TakeInject.Raise(isFully, _timeImpact);
}
