/*
 * Handles the push and the break as two independent steps: the hand's action applies the impulse,
 * and a collision with a ground layer does the breaking. No flag links them, so a landing with any
 * other cause breaks the object just the same.
 */
#include "interaction/drop_item.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "flow/data_static.h"
#include "ui/message_helper.h"

void DropItem::Register(engine::ComponentRegistry& registry) {
  registry.Add<DropItem>("DropItem")
      .Field("TimeDropItem", &DropItem::TimeDropItem)
      .Field("DropPrefab", &DropItem::DropPrefab)
      .Field("HideChild", &DropItem::HideChild)
      .Field("AlarmVelka", &DropItem::AlarmVelka)
      .Field("GroundMask", &DropItem::GroundMask)
      .State("IsBlockedAction", &DropItem::IsBlockedAction)
      .State("_rigidbody", &DropItem::_rigidbody)
      .Method("HandlerAction", &DropItem::HandlerAction);
}

void DropItem::OnCreate() {
  _rigidbody = GetComponent<engine::Rigidbody>();
  IsBlockedAction = false;
}

void DropItem::HandlerAction() {
  if (IsBlockedAction) return;
  // Set before the push so that a second press does nothing; in this class only OnCreate clears
  // it.
  IsBlockedAction = true;
  if (_rigidbody) _rigidbody->AddForce(PUSH_IMPULSE, engine::ForceMode::Impulse);
  if (MessageHelper::instance) MessageHelper::instance->ShowHelperText(std::string(DataStatic::NEED_HIDE));
}

void DropItem::OnCollisionEnter(const engine::Collision& collision) {
  engine::SceneObject* other = collision.OtherCollider ? &collision.OtherCollider->GetSceneObject() : nullptr;
  if (!other || !GroundMask.Contains(other->GetLayer()) || !DropPrefab) return;
  engine::SceneObject& self = GetSceneObject();
  engine::Engine& engine = self.GetEngine();
  // The pieces become siblings of this object, not children, so removing it does not take them
  // along before their own time is up.
  engine::Transform* parent = self.GetTransform().Parent();
  engine::SceneObject* pieces = engine.Instantiate(*DropPrefab, self.GetTransform().Position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                   parent ? &parent->GetSceneObject() : nullptr);
  engine.Destroy(pieces, PIECES_SECONDS);
  if (!HideChild) return;
  HideChild->SetActive(false);
  if (engine::AudioSource* audio = GetComponent<engine::AudioSource>()) audio->Play();
  AlarmVelka.Invoke();
  // With TimeDropItem at 2 the object goes 3 seconds after landing, while its pieces stay for 5.
  engine.Destroy(&self, TimeDropItem + REMOVE_EXTRA_SECONDS);
}
