#pragma once
// Scene objects for navigation tests: a headless engine with a NavigationSystem and two rooms
// built from NavMeshSource boxes. Room A is x 0..10, room B x 10..20, both z 0..8, floor top at
// y = 0; the wall between them (x = 10) has a doorway at z 3.4..4.6 that a "plug" object can close.
#include <memory>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/register.h"
#include "tests/support/test_world.h"

namespace engine::nav_test {

// A box object whose scale is the box size; its NavMeshSource keeps the default unit box.
inline SceneObject* AddBoxObject(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size,
                                 bool walkable, SceneObject* parent = nullptr) {
  SceneObject* object = engine.CreateObject(name, parent);
  object->GetTransform().SetPosition(centre);
  object->GetTransform().SetLocalScale(size);
  object->AddComponent<NavMeshSource>()->Walkable = walkable;
  return object;
}

struct TwoRoomScene {
  SceneObject* Floor = nullptr;
  SceneObject* DoorPlug = nullptr;
};

inline TwoRoomScene BuildTwoRooms(Engine& engine, bool doorClosed = false) {
  TwoRoomScene scene;
  scene.Floor = AddBoxObject(engine, "floor", {10, -0.1f, 4}, {20, 0.2f, 8}, true);
  AddBoxObject(engine, "wall_south", {10, 1.4f, 1.7f}, {0.2f, 3.2f, 3.4f}, false);
  AddBoxObject(engine, "wall_north", {10, 1.4f, 6.3f}, {0.2f, 3.2f, 3.4f}, false);
  scene.DoorPlug = AddBoxObject(engine, "door_plug", {10, 1.4f, 4}, {0.2f, 3.2f, 1.2f}, false);
  scene.DoorPlug->SetActive(doorClosed);
  return scene;
}

// A test world with the navigation system (no cache unless a folder is given) and the
// navigation components registered.
class NavWorld {
 public:
  explicit NavWorld(std::filesystem::path cacheFolder = {}) {
    RegisterNavigationComponents(ComponentRegistry::Instance());
    _system = _world.Engine().AddSystem(std::make_unique<NavigationSystem>(std::move(cacheFolder)));
  }
  Engine& GetEngine() { return _world.Engine(); }
  NavigationSystem& System() { return *_system; }
  testing_support::TestWorld& World() { return _world; }
  // Tells the systems that the active scene's objects exist, as the scene loader does.
  void FinishLoading() { _world.Engine().NotifySceneLoaded(_world.Engine().ActiveScene()); }

 private:
  testing_support::TestWorld _world;
  NavigationSystem* _system = nullptr;
};

}  // namespace engine::nav_test
