#pragma once
// NavAgentSettings: how one navigation agent moves. Read every update, so changing a value (a
// faster chase speed) takes effect on the next frame. Out-of-range values are clamped to the limit.

namespace engine {

struct NavAgentSettings {
  // Top speed along the path, metres per second (measured horizontally), >= 0.
  float Speed = 3.5f;
  // Fastest turn of the agent's yaw towards its movement, degrees per second, >= 0.
  float AngularSpeed = 120.0f;
  // Largest change of velocity, metres per second squared, >= 0 (0: the agent cannot start moving).
  float Acceleration = 8.0f;
  // The agent stops this far (along the path) before its destination, metres, >= 0.
  float StoppingDistance = 0.0f;
  // On: slows down towards the stop point, desired speed = min(Speed, sqrt(2 * Acceleration *
  // distance left to the stop point)), in its per-frame form (see NavAgent::Update) so that the
  // agent brakes at no more than Acceleration. Off: full speed until the stop point, then halts
  // at once. Either way the agent never passes its stop point.
  bool AutoBraking = true;
  // Size of the agent, metres, > 0. The mesh is baked for one agent radius and height
  // (NavMeshSettings); these describe the body and do not change where the agent can walk.
  float Radius = 0.5f;
  float Height = 2.0f;
  // Height of the agent's object above the mesh surface, metres (a pivot at the body's centre: Height / 2).
  float BaseOffset = 0.0f;
};

}  // namespace engine
