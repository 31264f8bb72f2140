/*
 * Drives the enemy's setup, per-frame decisions, sight, chase and patrol. OnFrame picks one
 * branch: TestSight while the player is inside Lookradius and detectable, a timed chase while
 * _currentVisibleTime is above zero, otherwise the alarm or route walk of PatrolTerritory. A
 * sighting in TestSight refills that timer, while OnFrame and SelectAction run it down or clear
 * it. Movement reaches the agent through SetDestination, and Walk changes the animation through
 * SetAnimation, which relies on previousTrigger being current.
 */
#include "enemies/velka.h"

#include <cmath>

#include "enemies/damage_life.h"
#include "enemies/velka_bat.h"
#include "enemies/z_model.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "flow/difficulty_distributor.h"
#include "flow/s_o_difficulty_codec.h"
#include "flow/s_o_velka_difficulty.h"
#include "player/player_state.h"

using engine::Vector3;

void Velka::Register(engine::ComponentRegistry& registry) {
  registry.Add<Velka>("Velka")
      .Field("Player", &Velka::Player)
      .Field("DefaultLookRadius", &Velka::DefaultLookRadius)
      .Field("BigLookradius", &Velka::BigLookradius)
      .Field("LookAngle", &Velka::LookAngle)
      .Field("VisibleConstantDistance", &Velka::VisibleConstantDistance)
      .Field("VisibleConstantTime", &Velka::VisibleConstantTime)
      .Field("AttackDistance", &Velka::AttackDistance)
      .Field("AlarmDistance", &Velka::AlarmDistance)
      .Field("TimeAlarmPatrol", &Velka::TimeAlarmPatrol)
      .Field("PointsTransform", &Velka::PointsTransform)
      .Field("_alarmConstantDistance", &Velka::_alarmConstantDistance)
      .Field("_alarmConstantAngle", &Velka::_alarmConstantAngle)
      .Field("_runstepLenghten", &Velka::_runstepLenghten)
      .Field("_stepInterval", &Velka::_stepInterval)
      .Field("_footstepSounds", &Velka::_footstepSounds)
      .Field("_audioSource", &Velka::_audioSource)
      .Field("_audioSourceAttackBat", &Velka::_audioSourceAttackBat)
      .Field("_audioFunny", &Velka::_audioFunny)
      .Field("_audioOuch", &Velka::_audioOuch)
      .Field("_audioFail", &Velka::_audioFail)
      .Field("_audioAlarm", &Velka::_audioAlarm)
      .Field("_maxDistanceAudioDefault", &Velka::_maxDistanceAudioDefault)
      .Field("_velkaBat", &Velka::_velkaBat)
      .Field("_velkaBanana", &Velka::_velkaBanana)
      .State("Lookradius", &Velka::Lookradius)
      .State("IsVisibleConstant", &Velka::IsVisibleConstant)
      .State("RespawnPoint", &Velka::RespawnPoint)
      .State("previousTrigger", &Velka::previousTrigger)
      .State("_navMeshVelka", &Velka::_navMeshVelka)
      .State("_isAlarm", &Velka::_isAlarm)
      .State("_isLookAround", &Velka::_isLookAround)
      .State("_stateEnemyAttack", &Velka::_stateEnemyAttack)
      .State("_alarmPosition", &Velka::_alarmPosition)
      .State("_pointsPositions", &Velka::_pointsPositions)
      .State("_indexLastPointGoing", &Velka::_indexLastPointGoing)
      .State("_playerState", &Velka::_playerState)
      .State("_damageLife", &Velka::_damageLife)
      .State("_currentVisibleTime", &Velka::_currentVisibleTime)
      .State("_animatorVelka", &Velka::_animatorVelka)
      .State("_isAttack", &Velka::_isAttack)
      .State("_finalStartAnimation", &Velka::_finalStartAnimation)
      .State("_stepCycle", &Velka::_stepCycle)
      .State("_nextStep", &Velka::_nextStep)
      .State("_alarmAudioClipisPlayed", &Velka::_alarmAudioClipisPlayed)
      .State("_isFinal", &Velka::_isFinal)
      .State("_isSleep", &Velka::_isSleep)
      .State("_finalPointFinish", &Velka::_finalPointFinish)
      .State("_endLookArond", &Velka::_endLookArond)
      .State("_velkaTesselSkins", &Velka::_velkaTesselSkins)
      .State("_rainBowSetting", &Velka::_rainBowSetting)
      .State("_bananSettingComponent", &Velka::_bananSettingComponent)
      .State("_zModel", &Velka::_zModel)
      .State("_strikeWindingUp", &Velka::_strikeWindingUp)
      .State("_heldTrigger", &Velka::_heldTrigger)
      .Getter("_sOVelkaDifficulty",
              [](const Velka& v) { return engine::FieldCodec<SODifficultyRef>::Write(v._sOVelkaDifficulty); })
      .Method("PatrolTerritory", &Velka::PatrolTerritory)
      .Method("ResetAlarm", &Velka::ResetAlarm)
      .Method("AlarmPlayer", &Velka::AlarmPlayer)
      .Method("AttackPlayer", &Velka::AttackPlayer)
      .Method("PlayerSetDamage", &Velka::PlayerSetDamage)
      .Method("FaceAttack", &Velka::FaceAttack)
      .Method("Laungh", &Velka::Laungh)
      .Method("SoundOuch", &Velka::SoundOuch)
      .Method("RespawnEnemy", &Velka::RespawnEnemy)
      .Method("Walk", &Velka::Walk)
      .Method("SetAnimation", &Velka::SetAnimation);
}

void Velka::OnCreate() {
  _animatorVelka = GetComponent<engine::Animator>();
  if (Player) _playerState = Player->GetComponent<PlayerState>();
  _navMeshVelka = GetComponent<engine::NavMeshAgent>();
  if (DifficultyDistributor* distributor = GetComponent<DifficultyDistributor>()) {
    // The cast leaves _sOVelkaDifficulty null when the distributor hands out an asset of another
    // type.
    _sOVelkaDifficulty = std::dynamic_pointer_cast<SOVelkaDifficulty>(distributor->GetDiffuculty());
  }
  _damageLife = GetComponent<DamageLife>();
  // Comes last, so that the components and the difficulty asset fetched above are in place for it.
  SetDifficultyParams();
}

void Velka::OnStart() {
  SubscribeInjections();
  // Set on the animator directly, so previousTrigger is recorded by hand below; Walk then finds it
  // and does not set the trigger a second time.
  if (_animatorVelka) _animatorVelka->SetTrigger(WALK);
  previousTrigger = WALK;
  Lookradius = DefaultLookRadius;
  _pointsPositions.clear();
  // Empty entries are skipped and later points move up: if the second of four is empty, the fourth
  // lands at index 2 and becomes the respawn point.
  for (const engine::Ref<engine::SceneObject>& point : PointsTransform) {
    if (point) _pointsPositions.push_back(point->GetTransform().Position());
  }
  if (_pointsPositions.size() > RESPAWN_POINT_INDEX) RespawnPoint = _pointsPositions[RESPAWN_POINT_INDEX];
}

void Velka::OnDestroy() { UnsubscribeInjections(); }

void Velka::OnFrame() {
  if (_isSleep) return;
  // Stands before the other branches so that footsteps go on during a finale run and after the
  // player's death, but not in sleep.
  ProgressStepCycle();
  if (_isFinal) {
    GoToFinalPoint();
    return;
  }
  if (!Player || PlayerIsDead()) return;

  // The one distance to the player of this frame; the direction below is derived from it.
  const Vector3 playerPosition = PlayerPosition();
  const Vector3 offset = playerPosition - GetTransform().Position();
  const float distance = engine::math::Magnitude(offset);
  // IsVisibleConstant still holds the previous test's result here, so a player who turns invisible
  // right beside her is tested once more.
  if (distance < Lookradius && _playerState && (_playerState->IsVisiblePlayer || IsVisibleConstant)) {
    const Vector3 toPlayer = distance > MIN_DIRECTION_DISTANCE ? offset / distance : engine::kVectorZero;
    // TestSight stands first in the condition, so it runs whether or not there is an agent; its
    // false result, after a strike or a give-up, also skips the turn.
    if (TestSight(playerPosition, toPlayer, distance) && _navMeshVelka && distance <= _navMeshVelka->StoppingDistance) {
      FaceAlong(toPlayer);
    }
    return;
  }
  // Reached when the player is out of the radius or undetectable. With the default values a
  // sighting grants 5 s; if she comes within 1.5 m after 2 s, the remaining 3 s are dropped.
  if (_currentVisibleTime > 0.0f) {
    // Remembered chase: she follows the player's true position, hidden or not.
    if (distance <= AlarmDistance) {
      PatrolTerritory();
      _currentVisibleTime = 0.0f;
    } else {
      SetDestination(playerPosition);
      _currentVisibleTime -= engine::Time::DeltaTime();
    }
    return;
  }
  // The chase time has run out, so the hunt ends here: with the default values the sight radius
  // shrinks from 15 m back to 10 m.
  if (_stateEnemyAttack) {
    _stateEnemyAttack = false;
    Lookradius = DefaultLookRadius;
    ResetAlarm();
  }
  PatrolTerritory();
}

// Updates the close-range flag, then checks the view cone and casts the ray. Without a sighting
// the frame goes to SelectAction; with one, the chase time is refilled and she strikes or follows.
// _playerState is used without a null test, so the caller must have checked it.
bool Velka::TestSight(const Vector3& playerPosition, const Vector3& toPlayer, float distance) {
  if (distance <= VisibleConstantDistance) {
    IsVisibleConstant = true;
    _playerState->IsCanHide = false;
  } else {
    IsVisibleConstant = false;
    _playerState->IsCanHide = true;
  }
  const float angle = engine::math::Angle(toPlayer, GetTransform().Forward());
  // With a LookAngle of 110 the player may be up to 55 degrees off her heading; at close range the
  // ray is cast at any angle, so walls still block her view.
  const bool castRay = angle < LookAngle * 0.5f || IsVisibleConstant;
  if (!castRay) {
    SelectAction(distance);
    return true;
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(GetTransform().Position(), toPlayer, hit, Lookradius)) {
    SelectAction(distance);
    return true;
  }
  const engine::SceneObject* hitObject = hit.GetSceneObject();
  if (!hitObject || !hitObject->CompareTag(PLAYER_TAG)) {
    SelectAction(distance);
    // Something else stands in between, so hiding is allowed again even at close range, where
    // IsCanHide was cleared above.
    _playerState->IsCanHide = true;
    return true;
  }

  // She sees the player.
  _currentVisibleTime = VisibleConstantTime;
  // Done once per hunt. With the default values a player first seen at 9 m stays within her sight
  // radius until 15 m away.
  if (!_stateEnemyAttack) {
    _stateEnemyAttack = true;
    Lookradius = BigLookradius;
  }
  if (distance <= AttackDistance) {
    if (_playerState->IsVisiblePlayer) {
      AttackPlayer();
    } else {
      // Seen only because she stood this close at the last test: no strike, and the player may hide.
      IsVisibleConstant = false;
      _playerState->IsCanHide = true;
      PatrolTerritory();
    }
    return false;
  }
  SetDestination(playerPosition);
  // The sighting outranks an earlier alarm; if the alarm stayed set, a later PatrolTerritory could
  // send her back to the old place.
  ResetAlarm();
  return true;
}

// Counterpart of the timed chase in OnFrame for a player still inside the sight radius, with one
// more reason to give up: a path that ends short of the player. A frame takes one of the two ways,
// so the time is counted down once.
void Velka::SelectAction(float distance) {
  if (_currentVisibleTime <= 0.0f) {
    PatrolTerritory();
    return;
  }
  const Vector3 playerPosition = PlayerPosition();
  // Within AlarmDistance the path does not matter, so it is only computed beyond it. An invalid
  // path (no mesh near either end) counts as reachable.
  bool giveUp = distance <= AlarmDistance;
  if (!giveUp && _navMeshVelka) {
    engine::NavPath path;
    _navMeshVelka->CalculatePath(playerPosition, path);
    giveUp = path.Status == engine::NavPathStatus::Partial;
  }
  if (giveUp) {
    PatrolTerritory();
    _currentVisibleTime = 0.0f;
    return;
  }
  SetDestination(playerPosition);
  _currentVisibleTime -= engine::Time::DeltaTime();
}

void Velka::PatrolTerritory() {
  // Tested before _isLookAround, so a new alarm sends her off even in the middle of a look-around.
  if (_isAlarm) {
    if (engine::math::Distance(GetTransform().Position(), _alarmPosition) <= AttackDistance) {
      // With the default AttackDistance she stops up to 2 m short of the alarm point; dropping the
      // path keeps the agent from walking the rest while she looks around.
      ClearPath();
      StartRoutine(LookAround());
    } else {
      SetDestination(_alarmPosition);
    }
    return;
  }
  // She stands while she looks around.
  if (_isLookAround) return;
  Walk();
  MoveToPoint();
}

void Velka::MoveToPoint() {
  if (_pointsPositions.empty()) return;
  // Guards the element access below: an index outside the route starts again at the first point.
  if (_indexLastPointGoing < 0 || _indexLastPointGoing >= static_cast<int>(_pointsPositions.size())) {
    _indexLastPointGoing = 0;
  }
  const Vector3 point = _pointsPositions[_indexLastPointGoing];
  SetDestination(point);
  // The next point becomes the destination at the next call.
  if (engine::math::Distance(GetTransform().Position(), point) <= AlarmDistance) {
    // The route is a loop: with four points, index 3 goes to (3 + 1) % 4 = 0.
    _indexLastPointGoing = (_indexLastPointGoing + 1) % static_cast<int>(_pointsPositions.size());
  }
}

void Velka::ResetAlarm() {
  _isAlarm = false;
  // Only a request: _isLookAround stays set here, and PatrolTerritory keeps her off the route
  // until it is cleared.
  if (_isLookAround) _endLookArond = true;
  Walk();
}

// The position is copied once, so she heads for where the player was at the call, even if the
// player moves on.
void Velka::AlarmPlayer() {
  if (!Player) return;
  AlarmPlayerToPosition(PlayerPosition());
}

void Velka::AlarmPlayerToPosition(Vector3 pos) {
  _alarmPosition = pos;
  _isAlarm = true;
  Walk();
  SetDestination(_alarmPosition);
}

// Angle 0 points along +Z and 90 along +X. With a heading of 90 and angleIsGlobal false, -55
// becomes 35 and gives about (0.57, 0, 0.82).
Vector3 Velka::DirectionFromAngle(float angleInDegress, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegress += engine::math::EulerAngles(GetTransform().Rotation()).y;
  const float radians = angleInDegress * engine::math::DEG_TO_RAD;
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

void Velka::Walk() {
  // PatrolTerritory calls this frame after frame; the comparison keeps the trigger from being set
  // anew each time.
  if (previousTrigger != WALK) SetAnimation(WALK);
}

void Velka::SetAnimation(const std::string& trigger) {
  if (_strikeWindingUp) {
    // A later trigger overwrites the one waiting, and previousTrigger keeps its value because
    // nothing has reached the animator yet.
    _heldTrigger = trigger;
    return;
  }
  if (_animatorVelka) {
    // An old trigger that no transition has used yet could otherwise still fire after the new one.
    if (!previousTrigger.empty()) _animatorVelka->ResetTrigger(previousTrigger);
    _animatorVelka->SetTrigger(trigger);
  }
  previousTrigger = trigger;
}

void Velka::SetDestination(const Vector3& target) {
  if (_navMeshVelka) _navMeshVelka->SetDestination(target);
}

void Velka::ClearPath() {
  if (_navMeshVelka) _navMeshVelka->ResetPath();
}

// Without a player this yields her own position, a distance of zero; OnFrame and AlarmPlayer
// therefore test Player first.
Vector3 Velka::PlayerPosition() const { return Player ? Player->GetTransform().Position() : GetTransform().Position(); }

// A missing PlayerState counts as alive.
bool Velka::PlayerIsDead() const { return _playerState && _playerState->PlayerDiedState; }

void Velka::SubscribeInjections() {
  // The flag keeps a repeated call from subscribing twice, which could deliver one hit two times.
  if (!_damageLife || _injectionsSubscribed) return;
  _damageLife->TakeInject.Subscribe(this, &Velka::OnTakeInject);
  _injectionsSubscribed = true;
}

void Velka::UnsubscribeInjections() {
  // The subscription was made with this object's pointer, so OnDestroy has to remove it before the
  // object is gone.
  if (_damageLife && _injectionsSubscribed) _damageLife->TakeInject.Unsubscribe(this, &Velka::OnTakeInject);
  _injectionsSubscribed = false;
}
