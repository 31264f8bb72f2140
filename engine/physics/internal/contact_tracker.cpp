#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {
namespace {

// Solid colliders count as touching within this gap (metres), as a contact offset does; trigger pairs
// must really overlap.
constexpr float CONTACT_OFFSET = 0.01f;

bool Before(uint64_t keyA, uint32_t lowA, uint32_t highA, uint64_t keyB, uint32_t lowB, uint32_t highB) {
  if (keyA != keyB) return keyA < keyB;
  if (lowA != lowB) return lowA < lowB;
  return highA < highB;
}

}  // namespace

Vector3 ContactTracker::VelocityOf(const WorldCore& core, const ColliderInfo& info) {
  if (const BodyRecord* body = core.Find(info.Body)) return body->PreStepVelocity;
  if (const MoverRecord* mover = core.Find(info.Mover)) return mover->Velocity;
  return Vector3(0.0f);
}

void ContactTracker::Collect(const WorldCore& core) {
  _current.clear();
  btDispatcher& dispatcher = *core.Dynamics().getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* object0 = manifold->getBody0();
    const btCollisionObject* object1 = manifold->getBody1();
    const ObjectInfo* info0 = WorldCore::InfoOf(object0);
    const ObjectInfo* info1 = WorldCore::InfoOf(object1);
    if (!info0 || !info1) continue;
    const bool trigger = info0->IsTrigger || info1->IsTrigger;
    // Collision events need a dynamic or agent-driven side; trigger events a side that moves. The pair
    // filter already holds pairs to this; the check keeps events right if a pair slipped through.
    if (trigger ? (info0->Motion == MotionType::Static && info1->Motion == MotionType::Static)
                : (!ReportsContacts(*info0) && !ReportsContacts(*info1))) {
      continue;
    }
    const float threshold = trigger ? 0.0f : CONTACT_OFFSET;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > threshold) continue;
      const uint32_t slot0 = core.ColliderSlotOf(object0, point.m_index0);
      const uint32_t slot1 = core.ColliderSlotOf(object1, point.m_index1);
      if (slot0 == NO_SLOT || slot1 == NO_SLOT || slot0 == slot1) continue;
      Pair pair;
      pair.A = core.Describe(slot0);
      pair.B = core.Describe(slot1);
      pair.Point = ToEngine((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      pair.Normal = ToEngine(point.m_normalWorldOnB);
      // A trigger leads; otherwise the lower slot does.
      const bool swap = pair.B.IsTrigger && !pair.A.IsTrigger ? true
                        : pair.A.IsTrigger && !pair.B.IsTrigger ? false
                                                                 : slot1 < slot0;
      if (swap) {
        std::swap(pair.A, pair.B);
        pair.Normal = -pair.Normal;
      }
      pair.IsTrigger = trigger;
      if (!trigger) pair.RelativeVelocity = VelocityOf(core, pair.A) - VelocityOf(core, pair.B);
      const uint32_t low = std::min(slot0, slot1);
      const uint32_t high = std::max(slot0, slot1);
      pair.Key = (static_cast<uint64_t>(low) << 32) | high;
      pair.GenerationLow = core.Colliders.GenerationOf(low);
      pair.GenerationHigh = core.Colliders.GenerationOf(high);
      _current.push_back(pair);
      // One point per pair and manifold is enough.
      break;
    }
  }
  std::stable_sort(_current.begin(), _current.end(), [](const Pair& a, const Pair& b) {
    return Before(a.Key, a.GenerationLow, a.GenerationHigh, b.Key, b.GenerationLow, b.GenerationHigh);
  });
  _current.erase(
      std::unique(_current.begin(), _current.end(), [](const Pair& a, const Pair& b) { return a.SameAs(b); }),
      _current.end());
}

void ContactTracker::Update(WorldCore& core) {
  Collect(core);
  std::vector<ContactEvent>& events = core.Events;
  events.clear();
  auto makeEvent = [](const Pair& pair, bool enter) {
    ContactEvent event;
    event.Kind = pair.IsTrigger ? (enter ? ContactKind::TriggerEnter : ContactKind::TriggerExit)
                                : (enter ? ContactKind::CollisionEnter : ContactKind::CollisionExit);
    event.A = pair.A;
    event.B = pair.B;
    event.Point = pair.Point;
    if (enter) {
      event.Normal = pair.Normal;
      event.RelativeVelocity = pair.RelativeVelocity;
    }
    return event;
  };
  // Both lists are sorted: a merge finds the pairs that ended and those that began.
  std::vector<ContactEvent> enters;
  size_t i = 0;
  size_t j = 0;
  while (i < _previous.size() || j < _current.size()) {
    if (j == _current.size() ||
        (i < _previous.size() && Before(_previous[i].Key, _previous[i].GenerationLow, _previous[i].GenerationHigh,
                                        _current[j].Key, _current[j].GenerationLow, _current[j].GenerationHigh))) {
      events.push_back(makeEvent(_previous[i++], false));
    } else if (i == _previous.size() || !_previous[i].SameAs(_current[j])) {
      enters.push_back(makeEvent(_current[j++], true));
    } else {
      // A pair that changed from solid to trigger (or back) ends as one kind and begins as the other.
      if (_previous[i].IsTrigger != _current[j].IsTrigger) {
        events.push_back(makeEvent(_previous[i], false));
        enters.push_back(makeEvent(_current[j], true));
      }
      ++i;
      ++j;
    }
  }
  events.insert(events.end(), enters.begin(), enters.end());
  std::swap(_previous, _current);
}

}  // namespace engine::internal
