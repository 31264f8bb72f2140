#include "enemies/velka_bat.h"

#include "engine/physics/collider.h"

void VelkaBat::Register(engine::ComponentRegistry& registry) { registry.Add<VelkaBat>("VelkaBat"); }

// The door is reached through its registered type, field and method: doors and locks build after
// the enemies, so this folder does not depend on their headers.
void VelkaBat::OnTriggerEnter(engine::Collider& other) {
  for (const auto& component : other.GetSceneObject().Components()) {
    if (component->IsPendingDestroy()) continue;
    const engine::ComponentTypeInfo* info = component->GetTypeInfo();
    if (!info || !info->IsA(DOOR_TYPE)) continue;
    const engine::FieldInfo* enemyDoor = info->FindField(ENEMY_DOOR_FIELD);
    const engine::MethodInfo* open = info->FindMethod(OPEN_KEYLESS_METHOD);
    if (!enemyDoor || !enemyDoor->write || !open) return;
    if (enemyDoor->write(*component).AsBool()) open->invoke(*component, engine::Value());
    return;
  }
}
