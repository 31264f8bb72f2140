/*
 * Gives world objects a shared flow: gather references on creation, ask the needed item whether it
 * is held, then use it up or break apart. AwakeInit must run before StartInit, which composes the
 * tip from the keys stored there. OnEndUse and OnCrash are independent: the first consumes the
 * item and leaves this object standing, the second breaks this object without consuming the item
 * through its hand. Delayed removals run as routines started on this object.
 */
#include "interaction/interactive_objects.h"

#include "engine/core/engine.h"
#include "flow/data_static.h"
#include "interaction/pick_item.h"
#include "ui/message_helper.h"

void InteractiveObjects::Register(engine::ComponentRegistry& registry) {
  registry.Add<InteractiveObjects>("InteractiveObjects")
      .Field("CrashPrefab", &InteractiveObjects::CrashPrefab)
      .Field("ObjectInteractive", &InteractiveObjects::ObjectInteractive)
      .Field("ItemInHand", &InteractiveObjects::ItemInHand)
      .Field("TimeDeleteCrashGO", &InteractiveObjects::TimeDeleteCrashGO)
      .Field("_itemBelongObject", &InteractiveObjects::_itemBelongObject)
      .Field("_nameItemKeyLang", &InteractiveObjects::_nameItemKeyLang)
      .Field("CrashEventAudio", &InteractiveObjects::CrashEventAudio)
      .Field("_AudioClipForUse", &InteractiveObjects::_AudioClipForUse)
      .Field("_posforCrashPrefab", &InteractiveObjects::_posforCrashPrefab)
      .State("_hasGeneralAudioSource", &InteractiveObjects::_hasGeneralAudioSource)
      .State("_needIdItem", &InteractiveObjects::_needIdItem)
      .State("_needItem", &InteractiveObjects::_needItem)
      .State("_itemTip", &InteractiveObjects::_itemTip)
      .State("_collider", &InteractiveObjects::_collider)
      .Method("ShowTip", &InteractiveObjects::ShowTip)
      .Method("OnCrash", &InteractiveObjects::OnCrash);
}

void InteractiveObjects::AwakeInit() {
  _needItem = ItemInHand ? ItemInHand->GetComponent<PickItem>() : nullptr;
  if (!CrashEventAudio) {
    CrashEventAudio = GetComponent<engine::AudioSource>();
    _hasGeneralAudioSource = true;
  }
  _collider = GetComponent<engine::Collider>();
  _tipCombination = {std::string(DataStatic::NEED_ITEM_LANG), _nameItemKeyLang};
}

void InteractiveObjects::StartInit() {
  _needIdItem = ItemInHand ? ItemInHand->GetInstanceID() : 0;
  if (MessageHelper::instance) _itemTip = MessageHelper::instance->GetHelperText(_tipCombination).value_or("");
}

// _needItem sits on ItemInHand itself, so the identifiers agree once StartInit has run and the
// answer then depends on whether the item is held. Before StartInit the identifier is still 0.
bool InteractiveObjects::CanUse() { return _needItem && _needItem->CanUseItem(_needIdItem); }

void InteractiveObjects::ShowTip() {
  if (!MessageHelper::instance) return;
  // Composed again while the texts were not ready before the first frame.
  std::optional<std::string> tip =
      _itemTip.empty() ? MessageHelper::instance->GetHelperText({std::string(DataStatic::NEED_ITEM_LANG), _nameItemKeyLang})
                       : std::optional<std::string>(_itemTip);
  MessageHelper::instance->SetAndShowHelperText(tip);
}

void InteractiveObjects::PlaySound() {
  if (!CrashEventAudio) return;
  if (_AudioClipForUse) {
    CrashEventAudio->PlayOneShot(_AudioClipForUse);
  } else {
    CrashEventAudio->Play();
  }
}

void InteractiveObjects::OnEndUse() {
  PlaySound();
  // Call this only after CanUse() was true: the item empties the hand that last took it and
  // destroys itself without checking that it is being held.
  if (_needItem) _needItem->FinishUsingItemInHand();
}

void InteractiveObjects::OnCrash() {
  PlaySound();
  if (ObjectInteractive) Delete(ObjectInteractive.Get());
  // PrefabHandler is virtual, so testing here as well keeps an override from being called by a
  // crash that has no template.
  if (CrashPrefab) PrefabHandler(true);
  CollederAction();
  StartRoutine(DeleteDelay(&GetSceneObject(), TimeDeleteCrashGO));
}

void InteractiveObjects::CollederAction() {
  if (_collider) GetSceneObject().GetEngine().Destroy(_collider.Get());
}

void InteractiveObjects::PrefabHandler(bool hasDelete) {
  if (!CrashPrefab) return;
  engine::SceneObject* copy = GetSceneObject().GetEngine().Instantiate(*CrashPrefab, &GetSceneObject());
  // With the default of 3 seconds the copy goes after 1.5; being a child, it could not outlast
  // this object in any case.
  if (hasDelete) StartRoutine(DeleteDelay(copy, TimeDeleteCrashGO * 0.5f));
}

void InteractiveObjects::Delete(engine::SceneObject* go) {
  if (!go) return;
  go->SetActive(false);
  go->GetEngine().Destroy(go);
}

// The Ref is taken by value so that the routine keeps its own copy across the wait; Delete accepts
// null.
engine::Routine InteractiveObjects::DeleteDelay(engine::Ref<engine::SceneObject> go, float time) {
  co_await engine::WaitSeconds(time);
  Delete(go.Get());
}
