// The strike: it begins within strike distance of a player on her sight ray and kills at the blow
// of her attack animation, whatever happened in between.
#include <utility>

#include "enemies/velka.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_agent.h"
#include "player/player_state.h"

using engine::Vector3;

void Velka::AttackPlayer() {
  if (_isAttack || PlayerIsDead()) return;
  _isAttack = true;
  if (Player) {
    engine::Transform& transform = GetTransform();
    transform.LookAt(PlayerPosition());
    // Her agent drives her rotation; it keeps the new heading while she stands.
    if (_navMeshVelka && _navMeshVelka->GetAgent()) {
      _navMeshVelka->GetAgent()->SetYaw(engine::math::EulerAngles(transform.Rotation()).y);
    }
  }
  SetAnimation(ATTACK);
  _strikeWindingUp = true;
  if (_audioSourceAttackBat) _audioSourceAttackBat->Play();
  Laungh();
}

void Velka::PlayerSetDamage() {
  // Neither reach nor sight is tested again: once begun, the strike kills.
  if (_playerState && !_playerState->PlayerDiedState) _playerState->DiePlayer();
  if (!_strikeWindingUp) return;
  _strikeWindingUp = false;
  if (!_heldTrigger.empty()) SetAnimation(std::exchange(_heldTrigger, std::string()));
}

void Velka::FaceAttack() {
  if (!Player) return;
  FaceAlong(engine::math::Normalize(PlayerPosition() - GetTransform().Position()));
}

void Velka::FaceAlong(const Vector3& direction) {
  const Vector3 heading = engine::math::Normalize(Vector3{direction.x, 0.0f, direction.z});
  // On top of her, or straight above or below, there is no heading to turn to: she keeps hers.
  if (engine::math::Equal(heading, engine::kVectorZero)) return;
  const engine::Quaternion rotation = engine::math::LookRotation(heading);
  GetTransform().SetLocalRotation(rotation);
  if (_navMeshVelka && _navMeshVelka->GetAgent()) {
    _navMeshVelka->GetAgent()->SetYaw(engine::math::EulerAngles(rotation).y);
  }
}

void Velka::Laungh() {
  if (_audioSource && _audioFunny) _audioSource->PlayOneShot(_audioFunny);
}
