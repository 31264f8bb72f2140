#pragma once
// SceneRenderer: draws the rendering model — every enabled camera, lowest depth first (higher on
// top), each with its meshes lit per pixel, its particles and its vignette. Fog fades distance
// into the camera's background colour, so the dark house swallows what the lamps do not reach.
#include <string>
#include <vector>

#include "app/window/light_selection.h"
#include "app/window/mesh_cache.h"
#include "app/window/particle_renderer.h"
#include "app/window/post_effect_pass.h"
#include "app/window/shader_program.h"

namespace engine {
class Camera;
}

namespace app::window {

class TextureCache;
struct CameraMatrices;

struct SceneLighting {
  engine::Vector3 Ambient{0.045f, 0.045f, 0.055f};  // display colour added everywhere
  float FogDensity = 0.07f;                          // per metre; 0 turns fog off
};

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures) : _textures(textures) {}

  bool Initialize(std::string& error);
  // Into the bound framebuffer of width × height pixels. With no camera the picture is black.
  void Draw(int width, int height);

  SceneLighting& Lighting() { return _lighting; }
  // Meshes drawn by the last Draw, over all cameras.
  int LastMeshCount() const { return _lastMeshCount; }

 private:
  struct MeshDraw {
    const GpuMesh* Mesh;
    glm::mat4 Model;
    engine::Vector4 Color;
    engine::Vector3 Emission;
    unsigned Texture;
    engine::Vector3 WorldCenter;
    float WorldRadius;
    float Distance;  // from the camera, for ordering see-through meshes
  };

  void DrawCamera(const engine::Camera& camera, int width, int height);
  void CollectItems(const CameraMatrices& view);
  void DrawMesh(const MeshDraw& item);

  TextureCache& _textures;
  MeshCache _meshes;
  ParticleRenderer _particles;
  PostEffectPass _postEffect;
  ShaderProgram _lit;
  SceneLighting _lighting;
  std::vector<ShadedLight> _lights;
  std::vector<MeshDraw> _opaque;
  std::vector<MeshDraw> _transparent;
  int _lastMeshCount = 0;
  int _framesSincePrune = 0;
};

}  // namespace app::window
