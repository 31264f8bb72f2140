#pragma once
// ParticleSystem: a simple emitter of camera-facing particles (sparks, smoke, fire). It simulates
// headless too, so `isPlaying` and the particle count are the same with and without a window.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);
  static const std::vector<ParticleSystem*>& AllSystems();

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Play();
  // Stops emitting; the living particles fade out unless `clear`.
  void Stop(bool clear = false);
  void StopEmitting() { Stop(false); }
  bool IsPlaying() const { return _playing || (!_particles.empty() && !_stopCleared); }
  bool IsEmitting() const { return _playing; }
  const std::vector<Particle>& Particles() const { return _particles; }

  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;       // seconds of emission when not looping
  float emissionRate = 20.0f;  // particles per second
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 1.0f;     // metres per second, along a cone around the object's up
  float spread = 25.0f;        // degrees from the axis
  float startSize = 0.1f;      // metres
  Color startColor{1.0f, 0.8f, 0.4f, 1.0f};
  Vector3 gravity{0.0f, 0.0f, 0.0f};
  int maxParticles = 500;

 private:
  bool _playing = false;
  bool _stopCleared = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;
  std::vector<Particle> _particles;
};

}  // namespace engine
