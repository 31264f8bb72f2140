#pragma once
// HiderInCabinet: a hiding place with two doors that swing when the player goes in and comes
// out. The swings are instant and relative, so going in and coming out leave the doors where
// they were; a refused attempt moves nothing.
#include "enemies/hide.h"

class HiderInCabinet : public Hide {
 public:
  static void Register(engine::ComponentRegistry& registry);

  void HandlerAction() override;
  // Turns the left door by +_angleOpen and the right one by -_angleOpen about their own vertical
  // axes; OpenDoor turns them back.
  void CloseDoor();
  void OpenDoor();

  // Designer-set: the two doors.
  engine::Ref<engine::SceneObject> _doorLeft;
  engine::Ref<engine::SceneObject> _doorRight;
  // Designer-set: how far each door turns per move, degrees.
  float _angleOpen = 0.0f;

 private:
  static void TurnDoor(const engine::Ref<engine::SceneObject>& door, float degrees);
};
