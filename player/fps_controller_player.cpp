/*
 * Turns input into motion in two separate streams. OnFrame picks the touch or mouse path, which
 * turns the view and walks the body, while OnPhysicsStep tests the ground and adds gravity as its
 * own vertical move; both reach the character controller through MoveBody. Blocking stops the
 * input stream but not the physics step, so a blocked player still falls and lands. Walk, Run and
 * Crounch set _moveSpeed, which the walking code reads, and each walking move feeds the step
 * cycle, whose sounds depend on the ground test of the last physics step.
 */
#include "player/fps_controller_player.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "flow/data_static.h"

void FPSControllerPlayer::Register(engine::ComponentRegistry& registry) {
  using F = FPSControllerPlayer;
  registry.Add<F>("FPSControllerPlayer")
      .Field("FootPlayer", &F::FootPlayer)
      .Field("GroundDistance", &F::GroundDistance)
      .Field("GravityValue", &F::GravityValue)
      .Field("GroundMask", &F::GroundMask)
      .Field("RunSpeed", &F::RunSpeed)
      .Field("WalkSpeed", &F::WalkSpeed)
      .State("_moveSpeed", &F::_moveSpeed)
      .Field("CameraTransform", &F::CameraTransform)
      .Field("CameraSencivity", &F::CameraSencivity)
      .Field("PlayerCharacterController", &F::PlayerCharacterController)
      .Field("FixedJoystick", &F::FixedJoystick)
      .Field("_deceleration", &F::_deceleration)
      .State("leftFingerId", &F::leftFingerId)
      .State("rightFingerId", &F::rightFingerId)
      .State("halfScreenWidth", &F::halfScreenWidth)
      .State("LeftControlhalfScreenWidth", &F::LeftControlhalfScreenWidth)
      .State("lookInput", &F::lookInput)
      .State("cameraPitch", &F::cameraPitch)
      .State("moveInput", &F::moveInput)
      .Field("_runstepLenghten", &F::_runstepLenghten)
      .Field("_stepInterval", &F::_stepInterval)
      .Field("_footstepSounds", &F::_footstepSounds)
      .State("_stepCycle", &F::_stepCycle)
      .State("_nextStep", &F::_nextStep)
      .State("inAir", &F::inAir)
      .State("inAirTime", &F::inAirTime)
      .State("_isCrouncing", &F::_isCrouncing)
      .State("_heightNormal", &F::_heightNormal)
      .State("_heightCrounch", &F::_heightCrounch)
      .State("_isBlockPlayer", &F::_isBlockPlayer)
      .State("beganUnCatchPosition", &F::beganUnCatchPosition)
      .State("_velocity", &F::_velocity)
      .State("_isGrounded", &F::_isGrounded)
      .State("_currentGravity", &F::_currentGravity)
      .State("_ropeEffect", &F::_ropeEffect)
      .State("_typesFPSActive", &F::_typesFPSActive)
      .Getter("IsBlockFpsController", [](const F& f) { return engine::Value(f.IsBlockFpsController()); })
      .Method("BlockPlayer", &F::BlockPlayer)
      .Method("UnBlockPlayer", &F::UnBlockPlayer)
      .Method("LockToggle", &F::LockToggle)
      .Method("Crounch", &F::Crounch)
      .Method("UnCrounch", &F::UnCrounch)
      .Method("SetDefaultState", &F::SetDefaultState)
      .Method("Run", &F::Run)
      .Method("Walk", &F::Walk)
      .Method("SetDeceleration", &F::SetDeceleration)
      .Method("SetDecelerationOneStep", &F::SetDecelerationOneStep)
      .Method("ResetDeceleration", &F::ResetDeceleration)
      .Method("ClearFingers", &F::ClearFingers)
      .Method("SetCameraSencivity", &F::SetCameraSencivity)
      .Method("SetRopeEffect", &F::SetRopeEffect)
      .Method("SetKeyBoardControl", &F::SetKeyBoardControl)
      .Method("SetTouchControl", &F::SetTouchControl);
}

// Finger id -1 marks a role that no finger holds. The audio source is fetched here because
// PlayerState asks for it in its own OnStart.
void FPSControllerPlayer::OnCreate() {
  leftFingerId = -1;
  rightFingerId = -1;
  _audioSource = GetComponent<engine::AudioSource>();
  inAirTime = 0.0f;
}

void FPSControllerPlayer::OnStart() {
  float width = static_cast<float>(engine::Input::Current() ? engine::Input::Current()->ScreenWidth()
                                                             : engine::Input::DEFAULT_SCREEN_WIDTH);
  // On a screen 1920 pixels wide these become 960 and 480, so a finger that begins between them
  // gets no role.
  halfScreenWidth = width * 0.5f;
  LeftControlhalfScreenWidth = width * 0.25f;
  _currentGravity = GravityValue;
  // The standing height has to be read before it is halved, since UnCrounch restores exactly this
  // value.
  if (PlayerCharacterController) _heightNormal = PlayerCharacterController->GetHeight();
  _heightCrounch = _heightNormal * 0.5f;
  Walk();
  // Without a touch screen the keyboard and mouse drive the player, and the mouse is the view: its
  // pointer is held in the window and hidden while playing.
  if (!DataStatic::IsMobileDevice) {
    _typesFPSActive = TypesFPS::Keyboard;
    if (engine::Input* input = engine::Input::Current()) {
      input->SetCursorLocked(true);
      input->SetCursorVisible(false);
    }
  }
}

void FPSControllerPlayer::OnFrame() {
  if (_isBlockPlayer) return;
  if (DataStatic::IsMobileDevice) {
    if (DataStatic::CurrentPlatform == DataStatic::WEBGJ) GetTouchInputWebGlMobilDevice();
    else GetTouchInput();
    return;
  }
  // SetTouchControl can also select the touch path on a device that is not mobile.
  if (_typesFPSActive == TypesFPS::Keyboard) {
    MouseLookRotation();
    MouseMove();
  } else {
    GetTouchInput();
  }
}

void FPSControllerPlayer::OnPhysicsStep() {
  float dt = engine::Time::FixedDeltaTime();
  if (FootPlayer) {
    // The test sphere sits at the foot object with radius GroundDistance. Without a foot object
    // the player counts as airborne, so falling speed keeps growing and footsteps stay silent.
    _isGrounded = engine::Physics::CheckSphere(FootPlayer->GetTransform().Position(), GroundDistance,
                                               GroundMask.value);
  } else {
    _isGrounded = false;
  }
  if (!_isGrounded) {
    inAir = true;
    inAirTime += dt;
  }
  // While standing, each step starts again from -2 instead of adding up gravity: with -9.81 and a
  // step of 0.02 s the speed is -2.196 every time. An upward velocity is left alone.
  if (_isGrounded && _velocity.y < 0.0f) {
    _velocity.y = GROUNDED_FALL_SPEED;
    // Rope gravity ends at the first grounded step with downward velocity, before this step's
    // gravity is added below.
    if (_ropeEffect) {
      _ropeEffect = false;
      _currentGravity = GravityValue;
    }
    if (inAir) {
      inAir = false;
      // Shorter falls are kept and add up, so that several small drops in a row make one landing.
      if (inAirTime > LANDING_AIR_TIME) {
        // _isGrounded was refreshed above in this same step, which PlayFootStepAudio needs in
        // order to sound.
        PlayFootStepAudio();
        inAirTime = 0.0f;
      }
    }
  }
  // Speed is updated first and the move uses the new value; multiplying by dt twice turns
  // acceleration into metres.
  _velocity.y += _currentGravity * dt;
  MoveBody(_velocity * dt);
}

// --- speeds ---

void FPSControllerPlayer::Walk() { _moveSpeed = std::max(WalkSpeed - _deceleration, MIN_SPEED); }

// With RunSpeed 5 and a deceleration of 4.495 the result 0.505 is below 0.51, so the speed becomes
// 0.5.
void FPSControllerPlayer::Run() {
  float speed = RunSpeed - _deceleration;
  _moveSpeed = speed >= MIN_RUN_SPEED ? speed : MIN_SPEED;
}

void FPSControllerPlayer::Crounch() {
  // This check precedes the toggle, so a blocked player cannot stand up through here; UnCrounch
  // has no such check and works while blocked.
  if (_isBlockPlayer) return;
  if (_isCrouncing) {
    UnCrounch();
    return;
  }
  if (PlayerCharacterController) PlayerCharacterController->SetHeight(_heightCrounch);
  // With WalkSpeed 3, a deceleration of 1 gives a crouching speed of 1, and a deceleration of 2.8
  // gives 0.1, raised to 0.25.
  _moveSpeed = std::max((WalkSpeed - _deceleration) * 0.5f, MIN_CROUCH_SPEED);
  if (FootPlayer) {
    engine::Transform& foot = FootPlayer->GetTransform();
    // The foot offset shrinks by the same factor as the capsule, and UnCrounch doubles it back.
    // The _isCrouncing flag keeps the two paired; halving twice would leave the ground test at the
    // wrong height.
    engine::Vector3 p = foot.LocalPosition();
    foot.SetLocalPosition({p.x, p.y * 0.5f, p.z});
  }
  _isCrouncing = true;
}

void FPSControllerPlayer::UnCrounch() {
  if (!_isCrouncing) return;
  if (PlayerCharacterController) PlayerCharacterController->SetHeight(_heightNormal);
  if (FootPlayer) {
    engine::Transform& foot = FootPlayer->GetTransform();
    engine::Vector3 p = foot.LocalPosition();
    foot.SetLocalPosition({p.x, p.y * 2.0f, p.z});
  }
  // Standing up returns to walking speed, even if the crouch began at a run.
  Walk();
  _isCrouncing = false;
}

void FPSControllerPlayer::SetDeceleration(float value) {
  // Exact comparisons on purpose: a speed raised to a minimum, or a crouching speed, matches
  // neither rule, and then the deceleration is left as it is.
  if (_moveSpeed == WalkSpeed - _deceleration) {
    _deceleration = value;
    Walk();
  } else if (_moveSpeed == RunSpeed - _deceleration) {
    _deceleration = value;
    Run();
  }
}

void FPSControllerPlayer::ResetDeceleration() { SetDeceleration(0.0f); }

// --- operations ---

void FPSControllerPlayer::ClearFingers() {
  leftFingerId = -1;
  rightFingerId = -1;
}

void FPSControllerPlayer::PortingPlayer(engine::Vector3 positionV3, bool SpaceWorld) {
  // The mover is switched on again only after the position is written, and it ends up enabled even
  // if it was off before.
  engine::CharacterController* mover = PlayerCharacterController.Get();
  if (mover) mover->SetEnabled(false);
  if (SpaceWorld) GetTransform().SetPosition(positionV3);
  else GetTransform().SetLocalPosition(positionV3);
  if (mover) mover->SetEnabled(true);
}

void FPSControllerPlayer::SetRopeEffect() {
  _ropeEffect = true;
  // Halving GravityValue rather than _currentGravity keeps repeated calls from adding up: -9.81
  // gives -4.905 each time. The falling speed already gathered is kept.
  _currentGravity = GravityValue * 0.5f;
}

// --- movement helpers ---

void FPSControllerPlayer::MoveBody(const engine::Vector3& displacement) {
  if (PlayerCharacterController) PlayerCharacterController->Move(displacement);
}

void FPSControllerPlayer::ApplyPitch(float pitch) {
  // Sets the rotation outright and leaves cameraPitch alone, which lets LookAroundWebGLMobile pass
  // the negated pitch.
  if (CameraTransform) CameraTransform->GetTransform().SetLocalRotation(engine::math::Euler(pitch, 0.0f, 0.0f));
}

void FPSControllerPlayer::LookAround() {
  // The clamped value is what gets stored, so dragging past the limit leaves no excess to undo: 85
  // with an input of -10 stores 90, and an input of 10 then gives 80 at once.
  cameraPitch = engine::math::Clamp(cameraPitch - lookInput.y, -90.0f, 90.0f);
  ApplyPitch(cameraPitch);
  GetTransform().Rotate(engine::kVectorUp, lookInput.x, engine::Space::Self);
}

void FPSControllerPlayer::Move() {
  // Kept in the member because ProgressStepCycle reads it to tell walking from standing.
  moveInput = FixedJoystick ? FixedJoystick->Direction() : engine::Vector2{0.0f, 0.0f};
  // Any deflection walks at full speed.
  engine::Vector2 direction = engine::math::Normalize(moveInput);
  engine::Transform& body = GetTransform();
  MoveBody((body.Right() * direction.x + body.Forward() * direction.y) * _moveSpeed * engine::Time::DeltaTime());
  ProgressStepCycle(_moveSpeed);
}

void FPSControllerPlayer::MouseLookRotation() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  float scale = CameraSencivity * MOUSE_LOOK_SCALE * engine::Time::DeltaTime();
  float yaw = input->GetAxis("Mouse X") * scale;
  // All control paths share cameraPitch, so a change of control type carries on from the same
  // stored pitch.
  cameraPitch = engine::math::Clamp(cameraPitch - input->GetAxis("Mouse Y") * scale, -90.0f, 90.0f);
  ApplyPitch(cameraPitch);
  GetTransform().Rotate(engine::kVectorUp, yaw, engine::Space::Self);
}

void FPSControllerPlayer::Look(float yawDegrees, float pitchDegrees) {
  // Callers outside OnFrame reach this directly, so it has to test the block itself.
  if (_isBlockPlayer) return;
  cameraPitch = engine::math::Clamp(cameraPitch + pitchDegrees, -90.0f, 90.0f);
  ApplyPitch(cameraPitch);
  GetTransform().Rotate(engine::kVectorUp, yawDegrees, engine::Space::Self);
}

void FPSControllerPlayer::MouseMove() {
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  moveInput = {input->GetAxis("Horizontal"), input->GetAxis("Vertical")};
  engine::Transform& body = GetTransform();
  // Axis values are not normalized here, unlike the joystick's: an axis at 0.5 moves at half of
  // _moveSpeed.
  MoveBody((body.Right() * moveInput.x + body.Forward() * moveInput.y) * _moveSpeed * engine::Time::DeltaTime());
  ProgressStepCycle(_moveSpeed);
}

// --- footsteps ---

void FPSControllerPlayer::ProgressStepCycle(float speed) {
  engine::Vector3 velocity = PlayerCharacterController ? PlayerCharacterController->GetVelocity() : engine::Vector3(0.0f);
  // Both movement and input are required, so falling on the spot or pushing against a wall without
  // moving adds no steps.
  if (!engine::math::Equal(velocity, engine::Vector3(0.0f)) && !engine::math::Equal(moveInput, engine::Vector2(0.0f))) {
    // At a velocity of 3, a speed of 3 and _runstepLenghten 0.5 the cycle grows by 4.5 per second,
    // so a _stepInterval of 2.25 gives a step about every half second.
    _stepCycle += (engine::math::Magnitude(velocity) + speed * _runstepLenghten) * engine::Time::DeltaTime();
  }
  if (_stepCycle > _nextStep) {
    // Counted from the current cycle rather than the old threshold, so one long frame gives one
    // step and not a burst. The threshold also advances when the sound is withheld in the air.
    _nextStep = _stepCycle + _stepInterval;
    PlayFootStepAudio();
  }
}

void FPSControllerPlayer::PlayFootStepAudio() {
  if (!_isGrounded || !_audioSource || _footstepSounds.empty()) return;
  // Clip 0 is the one heard last: the draw is among the others, and the clip drawn takes its place.
  // With a single clip there is nothing to draw from, and that clip is played.
  int count = static_cast<int>(_footstepSounds.size());
  // The index must stay below count; with four clips the draw is meant to be 1, 2 or 3.
  int n = count > 1 ? engine::Random::Range(1, count) : 0;
  _audioSource->Pitch = engine::Random::Range(0.9f, 1.1f);
  _audioSource->PlayOneShot(_footstepSounds[n]);
  // From A B C D, drawing 2 plays C and leaves C B A D, so C is out of the next draw. A single
  // clip is swapped with itself, which changes nothing.
  std::swap(_footstepSounds[n], _footstepSounds[0]);
}
