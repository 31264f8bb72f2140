/*
 * Registers the test probe and door under the names scene files use and keeps the journal that
 * probes write to.
 */
#include "tests/engine/scene/test_components.h"

namespace scene_test {

// Built on the first call and shared by the whole process, so entries stay until a caller clears
// them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> entries;
  return entries;
}

void Probe::Register(engine::ComponentRegistry& r) {
  // `rings` goes in as State, so a scene file that sets it is reported; `added` is not registered
  // at all.
  r.Add<Probe>("TestProbe")
      .Field("label", &Probe::label)
      .Field("speed", &Probe::speed)
      .Field("count", &Probe::count)
      .Field("partner", &Probe::partner)
      .Field("door", &Probe::door)
      .Field("watched", &Probe::watched)
      .Field("onUse", &Probe::onUse)
      .Field("clip", &Probe::clip)
      .Field("prefab", &Probe::prefab)
      .State("rings", &Probe::rings)
      .Method("Ring", &Probe::Ring)
      .Method("Add", &Probe::Add);
}

void Door::Register(engine::ComponentRegistry& r) {
  r.Add<Door>("TestDoor")
      .Field("isNeedkey", &Door::isNeedkey)
      .Field("hinge", &Door::hinge)
      .Field("key", &Door::key)
      .Field("guards", &Door::guards)
      .Method("OpenClose", &Door::OpenClose);
}

void RegisterTestComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  Probe::Register(registry);
  Door::Register(registry);
}

}  // namespace scene_test
