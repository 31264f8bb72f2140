#pragma once
// Component types that exist only in the scene tests: a probe that writes its lifecycle into a
// journal and carries one field of each kind a scene file can set, and a door with references.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"

namespace scene_test {

// Lifecycle entries ("create:house") of every probe, in call order.
std::vector<std::string>& Journal();

// Stand-in for an asset handle: the file a path resolved to.
struct ClipFile {
  std::string path;
};

class Door;

class Probe : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& r);

  void OnCreate() override { Journal().push_back("create:" + label); }
  void OnEnable() override { Journal().push_back("enable:" + label); }
  void OnStart() override { Journal().push_back("start:" + label); }
  void OnDestroy() override { Journal().push_back("destroy:" + label); }

  void Ring() { ++rings; }
  void Add(int amount) { added += amount; }

  std::string label = "probe";
  float speed = 1.0f;
  int count = 0;
  engine::Ref<engine::SceneObject> partner;
  engine::Ref<Door> door;
  std::vector<engine::Ref<engine::SceneObject>> watched;
  engine::EventList onUse;
  ClipFile clip;
  engine::Ref<engine::SceneObject> prefab;
  int rings = 0;
  int added = 0;
};

class Door : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& r);

  void OpenClose() { ++opened; }

  bool isNeedkey = false;
  engine::Ref<engine::SceneObject> hinge;
  engine::Ref<engine::SceneObject> key;
  std::vector<engine::Ref<engine::SceneObject>> guards;
  int opened = 0;
};

// Registers the types above; safe to call again.
void RegisterTestComponents();

}  // namespace scene_test

template <>
struct engine::FieldCodec<scene_test::ClipFile> {
  static const char* TypeName() { return "clip"; }
  static bool Read(scene_test::ClipFile& out, const Value& v, FieldContext& ctx) {
    if (!v.IsString()) return false;
    out.path = ctx.ResolveAssetPath(v.AsString());
    return true;
  }
  static Value Write(const scene_test::ClipFile& v) { return Value(v.path); }
  static void Remap(scene_test::ClipFile&, const RefRemap&) {}
};
