// Engine::Instantiate: copies of scene objects and template prototypes.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Filled by CopyTree and used by CopyAndActivate: `remap` finds the copy of a given original,
// while `components` lists the pairs in creation order, parents before children, for the field
// pass.
struct CopyPlan {
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> components;
};

// Copies one object and its components, then recurses into its children, noting each pair in the
// plan. Designer fields are left for the caller.
SceneObject* CopyTree(Engine& engine, const SceneObject& original, SceneObject* parent, Scene* scene, CopyPlan& plan) {
  SceneObject* copy = engine.CreateDetachedObject(original.GetName(), parent, scene, false);
  copy->SetTag(original.GetTag());
  copy->SetLayer(original.GetLayer());
  if (!original.ActiveSelf()) copy->SetActive(false);
  const Transform& from = original.GetTransform();
  Transform& to = copy->GetTransform();
  // Local values keep each child's offset from its parent, wherever the root is placed.
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  plan.remap.objects[&original] = copy;
  for (const auto& component : original.Components()) {
    const ComponentTypeInfo* info = component->GetTypeInfo();
    if (!info || !info->create) {
      LogError("cannot copy component of unregistered type on '" + original.GetPath() + "'");
      // A skipped component gets no entry in the plan, so references to it are not redirected.
      continue;
    }
    Component* made = copy->AttachComponent(info->create());
    if (auto* b = dynamic_cast<const Behaviour*>(component.get())) {
      // The copy is not live yet, so this sets the flag without hooks.
      static_cast<Behaviour*>(made)->SetEnabled(b->IsEnabled());
    }
    plan.remap.components[component.get()] = made;
    plan.components.emplace_back(component.get(), made);
  }
  for (const Transform* child : from.Children()) {
    CopyTree(engine, child->GetSceneObject(), copy, scene, plan);
  }
  return copy;
}

// Builds the tree, places the root, copies the fields and activates last, so code run by the
// activation finds the fields filled and the references redirected.
SceneObject* CopyAndActivate(Engine& engine, const SceneObject& original, SceneObject* parent, const Vector3* position,
                             const Quaternion* rotation) {
  CopyPlan plan;
  Scene* scene = parent ? parent->GetScene() : &engine.ActiveScene();
  SceneObject* copy = CopyTree(engine, original, parent, scene, plan);
  // Must follow CopyTree, which sets the original's local transform on the root and would
  // overwrite these values.
  if (position) copy->GetTransform().SetPosition(*position);
  if (rotation) copy->GetTransform().SetRotation(*rotation);
  // Fields are copied once every copy exists, so references into the tree can follow it.
  for (auto& [from, to] : plan.components) {
    for (const FieldInfo& field : from->GetTypeInfo()->fields) {
      // Fields not marked `designer` keep the value the new component was created with.
      if (field.designer && field.copy) field.copy(*from, *to, plan.remap);
    }
  }
  if (copy->ActiveInHierarchy()) engine.OnActiveChanged(*copy);
  return copy;
}

}  // namespace

// Without a position or rotation the root keeps the original's local values, now relative to the
// new parent.
SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
  return CopyAndActivate(*this, original, parent, nullptr, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                 SceneObject* parent) {
  return CopyAndActivate(*this, original, parent, &position, &rotation);
}

}  // namespace engine
