#pragma once
// InteractiveObjects: the base of world objects that work with one particular item (a box, a
// chain, a wooden board, the car's filler neck). It knows the one item object it needs
// (`ItemInHand`) and asks whether that very object is in the hand now, tells the player by a tip
// which item is needed, consumes the item, and can crash itself: sound, a broken copy, no
// collider, and the object gone TimeDeleteCrashGO seconds later.
//
// It does not implement SubjectInteraction itself; each subclass does, calling AwakeInit on
// creation and StartInit before its first frame, with a HandlerAction of this shape:
//   if (!CanUse()) { ShowTip(); return; }
//   IsBlockedAction = true;
//   ... the object's own effect, then OnEndUse() and/or OnCrash() ...
// A gated object whose ItemInHand is missing or carries no PickItem can never be used: CanUse()
// stays false and the tip is shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_field_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/collider.h"

class PickItem;

class InteractiveObjects : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Seconds from crash to the object's removal, by default; the broken copy goes after half.
  static constexpr float DEFAULT_TIME_DELETE_CRASH = 3.0f;

  // Creation: the needed item's PickItem, the audio source, the collider, the tip's keys.
  void AwakeInit();
  // Before the first frame: the needed item's identifier and the composed tip.
  void StartInit();
  // The needed item is in the player's hand now.
  bool CanUse();
  // Shows which item is needed: the text of "i_need" followed by the item's name.
  virtual void ShowTip();
  // Plays the use sound and consumes the needed item.
  void OnEndUse();
  void PlaySound();
  // Sound, ObjectInteractive removed, broken copy, collider action, removal after TimeDeleteCrashGO.
  void OnCrash();
  // Crash step: the collider goes, so the ray no longer finds the object.
  virtual void CollederAction();
  // Crash step: the broken copy as a child at the template's local pose; with `hasDelete` it goes
  // after half of TimeDeleteCrashGO.
  virtual void PrefabHandler(bool hasDelete);
  // Deactivates `go`, then destroys it.
  static void Delete(engine::SceneObject* go);
  // Waits `time` seconds, then Delete(go).
  engine::Routine DeleteDelay(engine::Ref<engine::SceneObject> go, float time);

  // Designer-set template of the broken copy; may be empty.
  engine::Ref<engine::SceneObject> CrashPrefab;
  // Designer-set: removed on crash (some subclasses use it otherwise); may be empty.
  engine::Ref<engine::SceneObject> ObjectInteractive;
  // Designer-set: the one item object (with a PickItem) this object needs.
  engine::Ref<engine::SceneObject> ItemInHand;
  float TimeDeleteCrashGO = DEFAULT_TIME_DELETE_CRASH;
  // Designer-set; no operation reads it.
  bool _itemBelongObject = false;
  // Designer-set: text key of the needed item's name.
  std::string _nameItemKeyLang;
  // Designer-set: where the use or crash sound plays; the object's own source when empty.
  engine::Ref<engine::AudioSource> CrashEventAudio;
  // Designer-set: played once on CrashEventAudio when set, else that source plays its own clip.
  std::shared_ptr<engine::AudioClip> _AudioClipForUse;
  // The object's own audio source was taken; no operation reads it.
  bool _hasGeneralAudioSource = false;
  // Designer-set; no operation reads it.
  engine::Vector3 _posforCrashPrefab{0.0f, 0.0f, 0.0f};
  // Instance identifier of ItemInHand, taken before the first frame; 0 without one.
  int _needIdItem = 0;
  engine::Ref<PickItem> _needItem;
  // The composed tip, cached before the first frame; empty when the texts were not ready.
  std::string _itemTip;
  std::vector<std::string> _tipCombination;
  engine::Ref<engine::Collider> _collider;

 protected:
  InteractiveObjects() = default;
};
