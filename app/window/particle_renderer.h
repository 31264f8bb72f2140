#pragma once
// ParticleRenderer: every playing particle system's particles as soft quads that face the
// camera, drawn after the opaque meshes with depth testing but no depth writes, so they hide
// behind walls without cutting holes into each other.
#include <vector>

#include "app/window/shader_program.h"
#include "app/window/vertex_stream.h"
#include "engine/math/types.h"

namespace app::window {

struct CameraMatrices;

class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool Initialize(std::string& error);
  void Draw(const CameraMatrices& camera, const engine::Vector3& fogColor, float fogDensity);
  // Particles drawn by the last Draw.
  int LastCount() const { return _lastCount; }

 private:
  struct Vertex {
    engine::Vector3 Position;
    engine::Vector2 Corner;
    engine::Vector4 Color;
  };

  ShaderProgram _program;
  VertexStream _stream;
  size_t _capacity = 0;  // vertices the buffer holds
  std::vector<Vertex> _vertices;
  int _lastCount = 0;
};

}  // namespace app::window
