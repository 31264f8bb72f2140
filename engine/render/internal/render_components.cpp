/*
 * Keeps track of the live render components, describes their fields to the component registry and
 * moves particles. Enabling a camera, light, renderer or particle system puts it in a list for its
 * type and disabling takes it out; camera selection and the static accessors read those lists. A
 * renderer turns its mesh name into geometry, and a particle system ages, moves and emits
 * particles once per frame call.
 */
#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect.h"
#include "engine/render/register.h"

namespace engine {
namespace {

// Each component type gets its own static list. The pointers are not owning, so a component must
// leave the list before it is destroyed.
template <class T>
std::vector<T*>& Registry() {
  static std::vector<T*> items;
  return items;
}
// The search makes a repeated enable harmless; a duplicate entry would be visited twice by whoever
// walks the list.
template <class T>
void Enlist(T* item) {
  auto& items = Registry<T>();
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}
// Keeps the order of the others and does nothing for an item that is not listed.
template <class T>
void Delist(T* item) {
  auto& items = Registry<T>();
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

std::string AssetsRoot() {
  // The environment variable wins over the folder fixed at build time.
  if (const char* env = std::getenv("VELKA_ASSETS")) return env;
  return std::string(VELKA_SOURCE_DIR) + "/assets";
}

}  // namespace

// ----- Camera -----
void Camera::Register(ComponentRegistry& r) {
  r.Add<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearColor", &Camera::clearColor)
      .Field("targetTexture", &Camera::targetTexture);
}
void Camera::OnEnable() { Enlist(this); }
void Camera::OnDisable() { Delist(this); }

// Cameras that draw into a named picture are passed over even when tagged. With several matches,
// the one enabled first wins.
Camera* Camera::Main() {
  for (Camera* c : Registry<Camera>()) {
    if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera") && c->targetTexture.empty()) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry<Camera>()) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
  }
  // Stable, so cameras of equal depth keep the order in which they were enabled and do not swap
  // places between calls.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const {
  Vector3 local = GetTransform().InverseTransformDirection(world - GetTransform().Position());
  // At or behind the camera the division below would blow up or mirror the point. x and y are then
  // 0, so callers must check z before using them.
  if (local.z <= 1e-6f) return {0.0f, 0.0f, local.z};
  float tanHalf = std::tan(fieldOfView * 0.5f * math::DEG_TO_RAD);
  // The lower bound of 1 keeps a zero screen height from dividing by zero.
  float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(1, screenHeight));
  // Maps the view to -1..1 on both axes. With a 90 degree view on a 200 × 100 screen, local (2, 1,
  // 2) gives 0.5 and 0.5, which is pixel (150, 75).
  float ndcX = local.x / (local.z * tanHalf * aspect);
  float ndcY = local.y / (local.z * tanHalf);
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(screenWidth), (ndcY * 0.5f + 0.5f) * static_cast<float>(screenHeight), local.z};
}

// ----- Light -----
void Light::Register(ComponentRegistry& r) {
  r.Add<Light>("Light")
      .Field("lightType", &Light::type)  // "type" names the component in scene files
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadowBias", &Light::shadowBias);
}
const std::vector<Light*>& Light::AllLights() { return Registry<Light>(); }
void Light::OnEnable() { Enlist(this); }
void Light::OnDisable() { Delist(this); }

// ----- MeshRenderer -----
void MeshRenderer::Register(ComponentRegistry& r) {
  r.Add<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("color", &MeshRenderer::color)
      .Field("castShadows", &MeshRenderer::castShadows);
}
const std::vector<MeshRenderer*>& MeshRenderer::AllRenderers() { return Registry<MeshRenderer>(); }
// Writing the `mesh` field alone changes only the name; the geometry follows when SetMesh runs.
void MeshRenderer::OnCreate() { SetMesh(mesh); }
void MeshRenderer::OnEnable() { Enlist(this); }
void MeshRenderer::OnDisable() { Delist(this); }

void MeshRenderer::SetMesh(const std::string& nameOrPath) {
  mesh = nameOrPath;
  PrimitiveType primitive;
  // Primitive names are tried first, so they hide a file of the same name. Primitives share one
  // mesh, while an OBJ file is read again on each call.
  if (PrimitiveFromName(nameOrPath, primitive)) {
    _meshData = GetPrimitiveMesh(primitive);
    return;
  }
  std::string error;
  _meshData = LoadObjMesh((std::filesystem::path(AssetsRoot()) / nameOrPath).string(), error);
  if (!_meshData) {
    LogError("mesh of '" + GetSceneObject().GetPath() + "': " + error);
    // The box keeps the geometry non-null after a failed load; `mesh` still holds the name that
    // was asked for.
    _meshData = GetPrimitiveMesh(PrimitiveType::Box);
  }
}

// ----- PostEffect -----
void PostEffect::Register(ComponentRegistry& r) {
  r.Add<PostEffect>("PostEffect")
      .Field("vignetteEnabled", &PostEffect::vignetteEnabled)
      .Field("vignetteIntensity", &PostEffect::vignetteIntensity)
      .Field("vignetteSoftness", &PostEffect::vignetteSoftness)
      .Field("vignetteColor", &PostEffect::vignetteColor);
}

// ----- ParticleSystem -----
void ParticleSystem::Register(ComponentRegistry& r) {
  // "Stop" is bound to the variant without arguments, so stopping through the registry lets living
  // particles finish.
  r.Add<ParticleSystem>("ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("spread", &ParticleSystem::spread)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Getter("isPlaying", [](const ParticleSystem& p) { return Value(p.IsPlaying()); })
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::StopEmitting);
}
const std::vector<ParticleSystem*>& ParticleSystem::AllSystems() { return Registry<ParticleSystem>(); }

void ParticleSystem::OnEnable() {
  Enlist(this);
  if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() {
  Delist(this);
  // Clears as well, so a system enabled again does not resume with old particles.
  Stop(true);
}

// Restarts the duration clock even when already playing; living particles and the emission debt
// stay.
void ParticleSystem::Play() {
  _playing = true;
  _stopCleared = false;
  _time = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) {
    _particles.clear();
    _stopCleared = true;
  }
}

// The order matters: particles move and expire before new ones are added, so a new particle starts
// at the origin with age 0 and first moves on the next call.
void ParticleSystem::OnFrame() {
  float dt = Time::DeltaTime();
  if (_playing) {
    _time += dt;
    // Turns emission off before the emitting part below, so the frame that reaches `duration` adds
    // nothing. Living particles go on moving until they expire.
    if (!loop && _time >= duration) _playing = false;
  }
  for (auto& p : _particles) {
    p.age += dt;
    // Velocity changes before position uses it: from rest, gravity -10 and dt 0.1 give velocity -1
    // and a move of -0.1 in the first step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // The lifetime is read from the component, not stored per particle, so changing it affects
  // living particles at once.
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [this](const Particle& p) { return p.age >= startLifetime; }),
                   _particles.end());
  if (!_playing) return;
  // Carries fractions of a particle between frames: 20 per second at 60 frames per second adds a
  // third each frame, so about every third frame emits one.
  _emitDebt += emissionRate * dt;
  Vector3 origin = GetTransform().Position();
  Quaternion rotation = GetTransform().Rotation();
  while (_emitDebt >= 1.0f && static_cast<int>(_particles.size()) < maxParticles) {
    _emitDebt -= 1.0f;
    Quaternion tilt = math::Euler(Random::Range(-spread, spread), 0.0f, Random::Range(-spread, spread));
    // The random tilt applies first and the object's rotation second, so the spread is around the
    // object's own up.
    Vector3 direction = math::Rotate(rotation * tilt, kVectorUp);
    _particles.push_back({origin, direction * startSpeed, 0.0f});
  }
  // When `maxParticles` blocks emission the debt would keep growing; the cap prevents a burst once
  // room is free again.
  if (_emitDebt > 1.0f) _emitDebt = 1.0f;
}

// A new render component needs its own call here for the registry to learn its fields.
void RegisterRenderComponents(ComponentRegistry& registry) {
  Camera::Register(registry);
  Light::Register(registry);
  MeshRenderer::Register(registry);
  PostEffect::Register(registry);
  ParticleSystem::Register(registry);
}

}  // namespace engine
