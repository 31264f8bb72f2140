#pragma once
// FPSControllerPlayer: moves the player's body and turns its view. The body is a capsule moved by
// the character mover; the camera is a child whose pitch the controller sets while the body turns
// about its up axis. The controller applies its own gravity and ground test, plays footsteps from
// a step cycle, offers walking, running and crouching speeds with a deceleration that other parts
// of the game raise and reset, and can be blocked as a whole. The player cannot jump.
//
// Controls: on a touch device a finger that begins in the left quarter of the screen drives the
// on-screen joystick and one that begins in the right half turns the view (the browser on a touch
// device has its own variant of the same); with a keyboard and mouse the axes "Horizontal" and
// "Vertical" walk and the mouse turns the view.
//
// Units: metres, seconds, degrees; screen positions in pixels.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_field_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/input/touch.h"
#include "engine/math/types.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/controls.h"

class FPSControllerPlayer : public engine::Behaviour {
 public:
  enum class TypesFPS { TouchPad = 0, Keyboard = 1 };

  static void Register(engine::ComponentRegistry& registry);

  // Lowest walking speed, and the running result below which running falls back to it.
  static constexpr float MIN_SPEED = 0.5f;
  static constexpr float MIN_RUN_SPEED = 0.51f;
  // Lowest crouching speed: a crouch under a large deceleration must still move forwards.
  static constexpr float MIN_CROUCH_SPEED = 0.25f;
  // Time in the air after which touching the ground plays the landing footstep.
  static constexpr float LANDING_AIR_TIME = 0.3f;
  // Vertical speed that keeps the capsule pressed to the ground while standing.
  static constexpr float GROUNDED_FALL_SPEED = -2.0f;
  // Mouse axes are scaled by this on top of the sensitivity.
  static constexpr float MOUSE_LOOK_SCALE = 10.0f;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // --- blocking ---
  void BlockPlayer() { _isBlockPlayer = true; }
  void UnBlockPlayer() { _isBlockPlayer = false; }
  void LockToggle() { _isBlockPlayer = !_isBlockPlayer; }
  bool IsBlockFpsController() const { return _isBlockPlayer; }

  // --- crouching and speeds ---
  // Crouch toggle; nothing while blocked.
  void Crounch();
  bool CrounchState() const { return _isCrouncing; }
  // Stand up; nothing unless crouched.
  void UnCrounch();
  void SetDefaultState() { UnCrounch(); }
  // Walking speed: WalkSpeed - _deceleration, at least MIN_SPEED.
  void Walk();
  // Running speed: RunSpeed - _deceleration when that is at least MIN_RUN_SPEED, else MIN_SPEED.
  void Run();
  // Only while walking or running at exactly the current rule's speed: keeps the value and
  // applies that rule again. In any other state (crouched, or raised to a minimum) nothing changes.
  void SetDeceleration(float value);
  void SetDecelerationOneStep() { SetDeceleration(_deceleration + 1.0f); }
  void ResetDeceleration();
  float GetSpeed() const { return _moveSpeed; }

  // --- fingers, teleport, sound, sensitivity, rope ---
  void ClearFingers();
  // To a world position (SpaceWorld) or a local one, with the mover switched off for the move.
  void PortingPlayer(engine::Vector3 positionV3, bool SpaceWorld);
  // Turns the view by degrees as the mouse does: yaw turns the body, pitch the camera (kept within
  // ±90°, positive looks down). Nothing while the controller is blocked.
  void Look(float yawDegrees, float pitchDegrees);
  engine::AudioSource* GetAudioSource() const { return _audioSource.Get(); }
  void SetCameraSencivity(float sencivity) { CameraSencivity = sencivity; }
  float GetSencivity() const { return CameraSencivity; }
  // Half gravity until the next landing.
  void SetRopeEffect();

  // --- footsteps ---
  // Advances the step cycle by the mover's speed plus `speed` x _runstepLenghten while moving,
  // and plays a footstep each time it passes _nextStep.
  void ProgressStepCycle(float speed);
  // Only while grounded: one of the clips but the one heard last (at place 0), at a pitch from 0.9
  // to 1.1; the clip played then takes place 0.
  void PlayFootStepAudio();

  // --- control type ---
  void SetKeyBoardControl() { _typesFPSActive = TypesFPS::Keyboard; }
  void SetTouchControl() { _typesFPSActive = TypesFPS::TouchPad; }
  void MouseLookRotation();
  void MouseMove();
  void GetTouchInputWebGlMobilDevice();
  void LookAroundWebGLMobile();

  // --- designer fields and state, in declaration order ---
  engine::Ref<engine::SceneObject> FootPlayer;
  float GroundDistance = 0.2f;
  float GravityValue = -9.81f;
  engine::LayerMask GroundMask;
  float RunSpeed = 0.0f;
  float WalkSpeed = 0.0f;
  float _moveSpeed = 0.0f;
  engine::Ref<engine::SceneObject> CameraTransform;
  float CameraSencivity = 0.0f;
  engine::Ref<engine::CharacterController> PlayerCharacterController;
  engine::Ref<engine::Joystick> FixedJoystick;
  float _deceleration = 0.0f;
  int leftFingerId = -1;
  int rightFingerId = -1;
  float halfScreenWidth = 0.0f;
  float LeftControlhalfScreenWidth = 0.0f;
  engine::Vector2 lookInput{0.0f, 0.0f};
  float cameraPitch = 0.0f;  // -90..90, positive looks down
  engine::Vector2 moveInput{0.0f, 0.0f};
  float _runstepLenghten = 0.0f;  // 0..1
  float _stepInterval = 0.0f;
  std::vector<std::shared_ptr<engine::AudioClip>> _footstepSounds;
  float _stepCycle = 0.0f;
  float _nextStep = 0.0f;
  engine::Ref<engine::AudioSource> _audioSource;
  bool inAir = false;
  float inAirTime = 0.0f;
  bool _isCrouncing = false;
  float _heightNormal = 0.0f;
  float _heightCrounch = 0.0f;
  engine::Vector2 touchStartPosition{0.0f, 0.0f};
  engine::Vector2 touchEndPosition{0.0f, 0.0f};
  bool _isBlockPlayer = false;
  float beganUnCatchPosition = 0.0f;
  engine::Vector3 _velocity{0.0f, 0.0f, 0.0f};
  bool _isGrounded = false;
  float _currentGravity = 0.0f;
  bool _ropeEffect = false;
  TypesFPS _typesFPSActive = TypesFPS::TouchPad;

 private:
  // The touch path of a touch device.
  void GetTouchInput();
  // Adoption of a look finger by a moved touch, and the look of the look finger.
  void MovedTouch(const engine::Touch& touch, bool browserLook);
  void EndedTouch(const engine::Touch& touch, bool releaseJoystick);
  // A touch that went down on a control (button, slider) never turns the view.
  static bool IsOnControl(int fingerId);
  void ReleaseMovementFinger(bool releaseJoystick);
  void LookAround();
  void Move();
  void MoveBody(const engine::Vector3& displacement);
  void ApplyPitch(float pitch);
};
