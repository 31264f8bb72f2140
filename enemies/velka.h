#pragma once
// Velka: the old woman who hunts the player through the house. She walks a fixed route, sees the
// player inside a radius and a view cone (and always at very close range), chases, and strikes
// with her bat once in reach; the blow of her attack animation kills. She has no hearing of her
// own: noises call her through AlarmPlayer / AlarmPlayerToPosition to a place where she stands
// and looks around for a while. A full injector puts her to sleep, an empty one hurts and angers
// her. When the player revives she is put back at her respawn point; the finales place her at a
// start point and let her run to a finish, or, in the doll mode, stand still facing the player.
//
// Each frame she decides in one order: asleep (nothing at all), footsteps, finale, dead player,
// sight test, remembered chase, patrol. The sight test casts at most one ray, and a navigation
// path is computed only while she follows a player she no longer sees. Her sight decides whether
// the player may hide (PlayerState::IsCanHide).
//
// Her object carries the tag "Velka", a NavMeshAgent, an Animator (the triggers below and the
// float "WalkSpeedHard"), a DamageLife and a DifficultyDistributor; the difficulty asset and the
// skin of the active mode are applied on creation. The attack animation calls PlayerSetDamage at
// the blow.
//
// Units: metres, seconds, degrees. Every distance is the straight 3-D distance between her object
// position and the other point (the player's root, a route point, an alarm point).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_field_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/material.h"

class DamageLife;
class PlayerState;
class SOVelkaDifficulty;
class VelkaBat;
class ZModel;

class Velka : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // Animator triggers.
  static constexpr const char* WALK = "WalkTrigger";
  static constexpr const char* ATTACK = "AttackTrigger";
  static constexpr const char* LOOK_AROUND = "LookTrigger";
  static constexpr const char* IDLE = "IdleTrigger";
  static constexpr const char* RUN = "RunTrigger";
  static constexpr const char* FAIL = "FailTrigger";
  // Animator float that scales her walk animation.
  static constexpr const char* WALK_SPEED_HARD = "WalkSpeedHard";
  // The tag of the object the sight ray must hit first.
  static constexpr const char* PLAYER_TAG = "Player";
  // Closer than this the direction to the player counts as none.
  static constexpr float MIN_DIRECTION_DISTANCE = 0.00001f;
  // Hearing distance of her voice while she shouts at the start of a look-around, and in a finale.
  static constexpr float ALARM_AUDIO_DISTANCE = 20.0f;
  static constexpr float FINAL_AUDIO_DISTANCE = 40.0f;
  // Her agent's speed in a finale, metres per second.
  static constexpr float FINAL_SPEED = 4.3f;
  // Squared distance to the finish point within which the finale run is over (about 1.095 m).
  static constexpr float FINAL_ARRIVAL_SQR_DISTANCE = 1.2f;
  // A full injector's sleep time is multiplied by this on the hard difficulty.
  static constexpr float HARD_SLEEP_FACTOR = 0.5f;
  // Seconds she stands in idle between waking up and walking on.
  static constexpr float WAKE_IDLE_SECONDS = 1.0f;
  // The route point that is also her respawn point.
  static constexpr size_t RESPAWN_POINT_INDEX = 2;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // --- creation ---
  // The skin of the active mode and, except on the normal difficulty, the difficulty's values.
  void SetDifficultyParams();

  // --- injection and sleep ---
  // An injector's hit, through DamageLife::TakeInject. Ignored while she sleeps or strikes and
  // after the player died.
  void OnTakeInject(bool isFully, float timeSleep);
  // Asleep for timeSleep seconds, 1 s in idle, then back to her route; a time of 0 or less is a
  // sleep without end.
  engine::Routine Sleep(float timeSleep);
  void SoundOuch();

  // The horizontal unit vector (sin a, 0, cos a) of angle a in degrees; unless angleIsGlobal, her
  // own heading is added to a first. For drawing her view cone.
  engine::Vector3 DirectionFromAngle(float angleInDegress, bool angleIsGlobal) const;

  // --- footsteps ---
  void ProgressStepCycle();
  void PlayFootStepAudio();

  // --- chase, patrol and alarms ---
  // What to do when she does not see the player now; distance to the player in metres.
  void SelectAction(float distance);
  // The alarm walk, the start of a look-around, or the route.
  void PatrolTerritory();
  void MoveToPoint();
  // Forgets the alarm, ends a running look-around, and walks.
  void ResetAlarm();
  // An alarm at the player's present position.
  void AlarmPlayer();
  void AlarmPlayerToPosition(engine::Vector3 pos);
  // She stands and looks around for TimeAlarmPatrol seconds, with the look-around sight values.
  engine::Routine LookAround();
  // Restores the values a look-around saved at its start.
  void EndLookAround(float distance, float angle);

  // --- the strike ---
  void AttackPlayer();
  // At the blow of the attack animation: kills the player unless dead already, then sets a trigger
  // kept back during the strike.
  void PlayerSetDamage();
  // Turns her to face the player across the floor.
  void FaceAttack();
  void Laungh();

  // --- respawns and finales ---
  // Back to RespawnPoint, ready to strike again.
  void RespawnEnemy();
  // Placed at finalPointStart, she runs to finalPointFinish and stands there; injectors no longer
  // reach her.
  void FinalRespawn(engine::Vector3 finalPointStart, engine::Vector3 finalPointFinish);
  // Placed at finalPointStart, she stands idle facing the player for the rest of the scene.
  void TesselFinalRespawn(engine::Vector3 finalPointStart);
  void GoToFinalPoint();

  // --- animation ---
  void Walk();
  // Resets the previously set trigger, sets this one and remembers it. While a strike winds up to
  // its blow the trigger is kept back and set at the blow.
  void SetAnimation(const std::string& trigger);

  // ---- designer-set (defaults of a new enemy; the difficulty asset replaces some) -------------
  // The player's root object; its PlayerState is taken on creation.
  engine::Ref<engine::SceneObject> Player;
  // Sight radius while not hunting / while hunting, metres.
  float DefaultLookRadius = 10.0f;
  float BigLookradius = 15.0f;
  // Full width of the view cone, degrees; half of it on each side of her heading.
  float LookAngle = 110.0f;
  // Inside this distance the player is seen at any angle and cannot hide, metres.
  float VisibleConstantDistance = 3.0f;
  // How long she keeps following the player after the last sighting, seconds.
  float VisibleConstantTime = 5.0f;
  // Strike distance; also the radius within which an alarm point counts as reached, metres.
  float AttackDistance = 2.0f;
  // Radius within which a route point counts as reached and a remembered chase gives up, metres.
  float AlarmDistance = 1.5f;
  // Length of a look-around, seconds.
  float TimeAlarmPatrol = 0.0f;
  // Her route in walking order: at least three points; the third is also her respawn point.
  std::vector<engine::Ref<engine::SceneObject>> PointsTransform;
  // Replace VisibleConstantDistance and LookAngle during a look-around.
  float _alarmConstantDistance = 1.0f;
  float _alarmConstantAngle = 110.0f;
  // Footsteps: weight of the agent's speed in the step cycle, cycle length between two steps,
  // and the clips (at least two).
  float _runstepLenghten = 0.0f;
  float _stepInterval = 0.0f;
  std::vector<std::shared_ptr<engine::AudioClip>> _footstepSounds;
  // Her voice and steps; the weapon's own source, which plays its clip (the swing) at a strike.
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::AudioSource> _audioSourceAttackBat;
  // Laugh at a strike, cry at an injector's hit, the sound of falling asleep, the shouts at the
  // start of a look-around.
  std::shared_ptr<engine::AudioClip> _audioFunny;
  std::shared_ptr<engine::AudioClip> _audioOuch;
  std::shared_ptr<engine::AudioClip> _audioFail;
  std::vector<std::shared_ptr<engine::AudioClip>> _audioAlarm;
  // _audioSource's hearing distance outside look-arounds, metres.
  float _maxDistanceAudioDefault = 10.0f;
  // The weapon objects: the bat, and the banana of the banana mode.
  engine::Ref<VelkaBat> _velkaBat;
  engine::Ref<VelkaBat> _velkaBanana;

  // ---- state ----------------------------------------------------------------------------------
  // Current sight radius: DefaultLookRadius, or BigLookradius while she hunts.
  float Lookradius = 0.0f;
  // The player was within VisibleConstantDistance at the last sight test.
  bool IsVisibleConstant = false;
  // Where RespawnEnemy puts her: the third route point, or a finale's start.
  engine::Vector3 RespawnPoint{0.0f};
  // The last trigger set through SetAnimation.
  std::string previousTrigger;

 private:
  // The sight test of one frame; `toPlayer` is the unit vector to the player (zero when on top of
  // her). False when the frame ends with it (she struck or gave up at strike distance).
  bool TestSight(const engine::Vector3& playerPosition, const engine::Vector3& toPlayer, float distance);
  // Turns her about the vertical axis to look along `direction` (its horizontal part); her
  // rotation is kept when that part is zero. Her agent keeps the heading while it stands.
  void FaceAlong(const engine::Vector3& direction);
  void SetDestination(const engine::Vector3& target);
  void ClearPath();
  engine::Vector3 PlayerPosition() const;
  bool PlayerIsDead() const;
  void SubscribeInjections();
  void UnsubscribeInjections();
  // Mode skins and weapons.
  void ApplyModeSkin(const engine::Ref<engine::Component>& holder);
  void ApplySkin(const engine::MaterialRef& material);
  void RemoveHolder(engine::Ref<engine::Component>& holder);
  void RemoveWeapon(const engine::Ref<VelkaBat>& weapon);
  void ApplyDifficultyValues();

  engine::Ref<engine::NavMeshAgent> _navMeshVelka;
  // She is walking to _alarmPosition.
  bool _isAlarm = false;
  // A look-around routine runs.
  bool _isLookAround = false;
  // She is hunting: the sight radius is BigLookradius.
  bool _stateEnemyAttack = false;
  engine::Vector3 _alarmPosition{0.0f};
  // The route points' positions, copied once before the first frame.
  std::vector<engine::Vector3> _pointsPositions;
  int _indexLastPointGoing = 0;
  engine::Ref<PlayerState> _playerState;
  engine::Ref<DamageLife> _damageLife;
  // Remaining time of the remembered chase, seconds.
  float _currentVisibleTime = 0.0f;
  engine::Ref<engine::Animator> _animatorVelka;
  // A strike has begun; true until the next respawn.
  bool _isAttack = false;
  // The trigger a respawn sets while she is placed for a finale.
  std::string _finalStartAnimation = RUN;
  float _stepCycle = 0.0f;
  float _nextStep = 0.0f;
  // The last look-around shouted (the next one does not).
  bool _alarmAudioClipisPlayed = false;
  bool _isFinal = false;
  // Asleep: her per-frame logic is off.
  bool _isSleep = false;
  engine::Vector3 _finalPointFinish{0.0f};
  std::shared_ptr<SOVelkaDifficulty> _sOVelkaDifficulty;
  // A request to end the running look-around.
  bool _endLookArond = false;
  // The mode skin holders on her object; each may be absent.
  engine::Ref<engine::Component> _velkaTesselSkins;
  engine::Ref<engine::Component> _rainBowSetting;
  engine::Ref<engine::Component> _bananSettingComponent;
  engine::Ref<ZModel> _zModel;
  // OnTakeInject is subscribed to _damageLife's TakeInject.
  bool _injectionsSubscribed = false;
  // From the start of a strike to its blow: a trigger set meanwhile would take the animator out of
  // the attack before the blow, so it waits in _heldTrigger and is set at the blow.
  bool _strikeWindingUp = false;
  std::string _heldTrigger;
};
