// Her weapon opens the doors it passes through when they are doors enemies may open.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/enemies/companions/velka_world.h"

using engine::Vector3;

namespace {

// A door as the doors and locks register it: the enemy-door flag and the keyless opening.
class DoorStandIn : public engine::Behaviour {
 public:
  void OpenDoorKeylessAccess() { ++Opened; }
  bool _isOpenEnemyDoor = false;
  int Opened = 0;
};
class BrokenDoorStandIn : public DoorStandIn {};

void RegisterDoors() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Add<DoorStandIn>("Door")
      .Field("_isOpenEnemyDoor", &DoorStandIn::_isOpenEnemyDoor)
      .Method("OpenDoorKeylessAccess", &DoorStandIn::OpenDoorKeylessAccess);
  registry.Add<BrokenDoorStandIn>("DoorBroken").Base<DoorStandIn>();
}

TEST(VelkaBat, OpensOnlyTheEnemyDoorsItPassesThrough) {
  struct Case {
    const char* name;
    bool broken;
    bool enemyDoor;
    int opened;
  };
  for (Case c : {Case{"an enemy door", false, true, 1}, Case{"a door she may not open", false, false, 0},
                 Case{"a broken enemy door", true, true, 1}}) {
    SCOPED_TRACE(c.name);
    velka_world::VelkaWorld world;
    RegisterDoors();
    engine::SceneObject* door = world.Create("Door");
    door->GetTransform().SetPosition({0.0f, 1.0f, 3.0f});
    door->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 2.0f, 0.1f});
    DoorStandIn* stand = c.broken ? door->AddComponent<BrokenDoorStandIn>() : door->AddComponent<DoorStandIn>();
    stand->_isOpenEnemyDoor = c.enemyDoor;
    // A crate the weapon also passes through: not a door, nothing happens to it.
    engine::SceneObject* crate = world.Create("Crate");
    crate->GetTransform().SetPosition({0.0f, 1.0f, 1.5f});
    crate->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.5f});

    // Her weapon on her moving body, as in her template: a kinematic body carrying a trigger.
    engine::SceneObject* body = world.Create("Body");
    engine::Rigidbody* rigidbody = body->AddComponent<engine::Rigidbody>();
    rigidbody->SetKinematic(true);
    rigidbody->SetUseGravity(false);
    engine::SceneObject* bat = world.Create("Bat", body);
    engine::BoxCollider* volume = bat->AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({0.3f, 0.3f, 1.1f});
    bat->AddComponent<VelkaBat>();
    body->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});

    for (int frame = 0; frame < 120; ++frame) {
      body->GetTransform().SetPosition({0.0f, 1.0f, frame * 0.05f});
      world.Step();
    }
    EXPECT_EQ(stand->Opened, c.opened) << "once, as it enters";
  }
}

}  // namespace
