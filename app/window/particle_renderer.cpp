/*
 * Turns the particles of the active systems into camera-facing quads and draws them in one blended
 * call. Initialize has to succeed before the first Draw, as it builds the shader and describes the
 * vertex layout. Draw rebuilds the vertex list on the CPU, grows the GPU buffer when the list
 * outgrows it, uploads and draws. It leaves the depth test to the caller, and after drawing it
 * leaves blending and culling off and depth writes on.
 */
#include "app/window/particle_renderer.h"

#include <algorithm>
#include <cstddef>

#include "app/window/camera_matrices.h"
#include "app/window/gl_functions.h"
#include "app/window/shader_sources.h"
#include "engine/render/particle_system.h"

namespace app::window {

bool ParticleRenderer::Initialize(std::string& error) {
  if (!_program.Build("particles", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT, error)) return false;
  _stream.Create({{0, 3, offsetof(Vertex, Position)},
                  {1, 2, offsetof(Vertex, Corner)},
                  {2, 4, offsetof(Vertex, Color)}},
                 sizeof(Vertex));
  return true;
}

void ParticleRenderer::Draw(const CameraMatrices& camera, const engine::Vector3& fogColor, float fogDensity) {
  _vertices.clear();
  _lastCount = 0;
  static const engine::Vector2 CORNERS[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (engine::ParticleSystem* system : engine::ParticleSystem::AllSystems()) {
    if (!system->IsActiveAndEnabled()) continue;
    const float half = std::max(system->startSize, 0.0f) * 0.5f;
    // The floor keeps the division below finite when a system's lifetime is zero or negative.
    const float lifetime = std::max(system->startLifetime, 1e-4f);
    for (const engine::ParticleSystem::Particle& p : system->Particles()) {
      engine::Vector4 color = system->startColor;
      // Fade out over the particle's life so it dies without popping.
      color.a *= std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
      for (const engine::Vector2& c : CORNERS) {
        _vertices.push_back({p.position + camera.Right * (c.x * half) + camera.Up * (c.y * half), c, color});
      }
      ++_lastCount;
    }
  }
  if (_vertices.empty()) return;
  GlFunctions& gl = Gl();
  _stream.Bind();
  // Growing at least doubles the buffer, so a slowly rising count does not reallocate each frame:
  // with room for 600 and 606 needed, it becomes 1200. The null data only reserves space; the
  // upload below fills the used part.
  if (_vertices.size() > _capacity) {
    _capacity = std::max(_vertices.size(), _capacity * 2);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data());
  _program.Use();
  _program.Set("uViewProjection", camera.ViewProjection);
  _program.Set("uCameraPosition", camera.Position);
  _program.Set("uFogColor", fogColor);
  _program.Set("uFogDensity", fogDensity);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl.DepthMask(GL_FALSE);
  // The front-face winding is whatever the last mesh set, so with culling on the quads could
  // vanish.
  gl.Disable(GL_CULL_FACE);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

}  // namespace app::window
