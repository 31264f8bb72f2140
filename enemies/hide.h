#pragma once
// Hide: a hiding place the hand button acts on. Going in moves the player's hiding camera into the
// place, blocks the controls and makes the player invisible to the enemies (both through the
// player's block toggle, PlayerBrain::BlockToggle); coming out brings everything back. The
// player's body does not move: only the view changes. Hiding — and coming out — is refused with
// the tip "player_cant_hide" while the player may not hide (PlayerState::IsCanHide, cleared while
// an enemy stands close and sees the player).
//
// The hiding camera (InnerViewCamera) is inactive and a child of the player while the player is
// outside; inside it is a child of this object at InnerPlayerPositoin, its local rotation kept.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "interaction/subject_interaction.h"

class PlayerBrain;
class PlayerState;

class Hide : public engine::Behaviour, public SubjectInteraction {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void OnCreate() override;

  // Called at the end of creation; for what a hiding place needs beyond the plain one.
  virtual void LateAwake() {}
  // Goes in when the player is outside, comes out when inside.
  void HandlerAction() override;
  bool IsPicked() override { return false; }

  // Designer-bound: invoked every time the player goes in and every time the player comes out.
  engine::EventList OpenEvent;
  // Designer-set: the player's root; its PlayerState and PlayerBrain are taken on creation.
  engine::Ref<engine::SceneObject> Player;
  // Designer-set: the player's hiding camera.
  engine::Ref<engine::SceneObject> InnerViewCamera;
  // Designer-set: local position of the hiding camera inside this place, metres.
  engine::Vector3 InnerPlayerPositoin{0.0f, 0.0f, 0.0f};
  // Designer-set, may be empty: on-screen controls hidden while the player hides here.
  engine::Ref<engine::SceneObject> HiderCanvasElements;

 protected:
  // This object's own audio source, for the hiding places that make a sound.
  engine::Ref<engine::AudioSource> _audioSource;
  // The hiding camera's object, whose transform moves in and out.
  engine::Ref<engine::SceneObject> _cameraTransform;
  engine::Ref<PlayerBrain> _playerbrain;
  engine::Ref<PlayerState> _playerState;
  // The player is hiding here.
  bool _playerInner = false;
  // The hiding camera's local position under the player, saved on going in.
  engine::Vector3 _playerPosition{0.0f, 0.0f, 0.0f};

 private:
  void GoIn();
  void ComeOut();
};
