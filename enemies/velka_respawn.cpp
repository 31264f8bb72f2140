// Respawns and finales: back to the respawn point after a revival; the finale run to a finish
// point; the doll mode's idle stand facing the player.
#include "enemies/damage_life.h"
#include "enemies/velka.h"
#include "engine/math/math.h"

void Velka::RespawnEnemy() {
  // A strike that never reached its blow keeps nothing back after a respawn.
  _strikeWindingUp = false;
  _heldTrigger.clear();
  ClearPath();
  if (_navMeshVelka) _navMeshVelka->Warp(RespawnPoint);
  _isAttack = false;
  _currentVisibleTime = 0.0f;
  if (_isFinal) {
    SetAnimation(_finalStartAnimation);
  } else {
    Walk();
  }
  Lookradius = DefaultLookRadius;
}

void Velka::FinalRespawn(engine::Vector3 finalPointStart, engine::Vector3 finalPointFinish) {
  if (_audioSource) _audioSource->MaxDistance = FINAL_AUDIO_DISTANCE;
  if (_navMeshVelka) _navMeshVelka->Speed = FINAL_SPEED;
  RespawnPoint = finalPointStart;
  _finalPointFinish = finalPointFinish;
  _isFinal = true;
  _finalStartAnimation = RUN;
  RespawnEnemy();
  UnsubscribeInjections();
}

void Velka::TesselFinalRespawn(engine::Vector3 finalPointStart) {
  RespawnPoint = finalPointStart;
  _finalStartAnimation = IDLE;
  SetAnimation(IDLE);
  _isFinal = true;
  _isSleep = true;
  RespawnEnemy();
  FaceAttack();
  UnsubscribeInjections();
}

void Velka::GoToFinalPoint() {
  if (engine::math::SqrMagnitude(GetTransform().Position() - _finalPointFinish) > FINAL_ARRIVAL_SQR_DISTANCE) {
    SetDestination(_finalPointFinish);
    return;
  }
  ClearPath();
  SetAnimation(IDLE);
}
