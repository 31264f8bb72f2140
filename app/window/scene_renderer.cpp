/*
 * Draws a frame by clearing to black and then running the on-screen cameras in the order the
 * engine lists them. Lights are gathered once and shared by the cameras, while the opaque and
 * transparent lists are rebuilt for each camera because distances depend on it. A camera's pass
 * goes from opaque meshes to transparent ones, particles and the vignette, each relying on the
 * depth and GL state left by the step before. Initialize has to succeed before the first Draw.
 */
#include "app/window/scene_renderer.h"

#include <algorithm>

#include "app/window/camera_matrices.h"
#include "app/window/gl_functions.h"
#include "app/window/shader_sources.h"
#include "app/window/texture_cache.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"

namespace app::window {
namespace {
// Meshes no renderer holds any more are released this often (frames).
constexpr int PRUNE_INTERVAL = 600;
}  // namespace

bool SceneRenderer::Initialize(std::string& error) {
  // The chain stops at the first step that fails, so no later step can overwrite its error.
  return _lit.Build("lit", shaders::LIT_VERTEX, shaders::LIT_FRAGMENT, error) && _particles.Initialize(error) &&
         _postEffect.Initialize(error);
}

void SceneRenderer::Draw(int width, int height) {
  GlFunctions& gl = Gl();
  gl.Viewport(0, 0, width, height);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.ClearDepth(1.0);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _lastMeshCount = 0;
  // Gathered before the cameras run, because DrawMesh looks lights up in this list by index.
  _lights = GatherLights();
  for (engine::Camera* camera : engine::Camera::AllCameras()) {
    // A camera with a target picture draws for the game's own use, not onto the screen.
    if (!camera->targetTexture.empty()) continue;
    DrawCamera(*camera, width, height);
  }
  // The collected draws hold pointers to cached meshes, so pruning waits until the last camera is
  // done. At 60 frames a second it runs about every ten seconds.
  if (++_framesSincePrune >= PRUNE_INTERVAL) {
    _framesSincePrune = 0;
    _meshes.Prune();
  }
}

void SceneRenderer::DrawCamera(const engine::Camera& camera, int width, int height) {
  GlFunctions& gl = Gl();
  CameraMatrices view = CameraMatrices::For(camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
  // The background colour is also the fog colour, even for a camera that does not clear to it.
  engine::Vector3 fogColor(camera.backgroundColor);
  if (camera.clearColor) {
    gl.ClearColor(fogColor.r, fogColor.g, fogColor.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Drawn over the cameras below: their picture stays, their depth does not hide this one.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
  }
  CollectItems(view);

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  _lit.Use();
  _lit.Set("uViewProjection", view.ViewProjection);
  _lit.Set("uCameraPosition", view.Position);
  _lit.Set("uAmbient", _lighting.Ambient);
  _lit.Set("uFogColor", fogColor);
  _lit.Set("uFogDensity", std::max(_lighting.FogDensity, 0.0f));
  // The sampler is given texture unit 0, the unit made active on the next line and bound to in
  // DrawMesh.
  _lit.Set("uTexture", 0);
  gl.ActiveTexture(GL_TEXTURE0);
  for (const MeshDraw& item : _opaque) DrawMesh(item);
  if (!_transparent.empty()) {
    // Far to near, so nearer glass blends over what is behind it.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.Distance > b.Distance; });
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Transparent meshes are still tested against the opaque depth but write none, so they hide
    // neither each other nor the particles that follow.
    gl.DepthMask(GL_FALSE);
    for (const MeshDraw& item : _transparent) DrawMesh(item);
    // Depth writes have to be back on before the next camera, since a masked depth buffer is not
    // cleared either.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
  }
  // Adds up over the cameras, so a mesh drawn by two of them counts twice.
  _lastMeshCount += static_cast<int>(_opaque.size() + _transparent.size());
  _particles.Draw(view, fogColor, std::max(_lighting.FogDensity, 0.0f));
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_DEPTH_TEST);
  if (const engine::PostEffect* effect = camera.GetComponent<engine::PostEffect>()) {
    _postEffect.Draw(*effect, width, height);
  }
}

void SceneRenderer::CollectItems(const CameraMatrices& view) {
  _opaque.clear();
  _transparent.clear();
  for (engine::MeshRenderer* renderer : engine::MeshRenderer::AllRenderers()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const GpuMesh* mesh = _meshes.Get(renderer->GetMesh());
    if (!mesh) continue;
    MeshDraw item{};
    item.Mesh = mesh;
    item.Model = renderer->GetTransform().LocalToWorldMatrix();
    item.Color = renderer->color;
    item.Emission = engine::Vector3(0.0f);
    item.Texture = _textures.White();
    if (const engine::MaterialRef& material = renderer->material) {
      // The material tints the renderer's colour, alpha included: 0.5 times 0.5 gives 0.25. This
      // has to come before the alpha decides between the two lists below.
      item.Color *= material->color;
      item.Emission = engine::Vector3(material->emission);
      if (!material->texture.empty()) item.Texture = _textures.Get(material->texture);
    }
    item.WorldCenter = engine::Vector3(item.Model * engine::Vector4(mesh->Center, 1.0f));
    engine::Vector3 scale = renderer->GetTransform().LossyScale();
    // The largest axis scale keeps the sphere around the whole mesh: radius 2 under scale (1, -3,
    // 0.5) gives 6. The absolute values matter for mirrored objects, whose scale is negative.
    item.WorldRadius = mesh->Radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    item.Distance = glm::length(item.WorldCenter - view.Position);
    (item.Color.a < 0.999f ? _transparent : _opaque).push_back(item);
  }
}

void SceneRenderer::DrawMesh(const MeshDraw& item) {
  GlFunctions& gl = Gl();
  engine::Vector4 positions[MAX_LIGHTS], directions[MAX_LIGHTS], radiance[MAX_LIGHTS], cones[MAX_LIGHTS];
  // The arrays above have MAX_LIGHTS slots, so the loop depends on SelectLights returning no more
  // indices than that.
  std::vector<int> chosen = SelectLights(_lights, item.WorldCenter, item.WorldRadius);
  for (size_t i = 0; i < chosen.size(); ++i) {
    const ShadedLight& l = _lights[static_cast<size_t>(chosen[i])];
    // Each light travels as four vectors, with the spare fourth components carrying its type and
    // range.
    positions[i] = engine::Vector4(l.Position, static_cast<float>(static_cast<int>(l.Type)));
    directions[i] = engine::Vector4(l.Direction, l.Range);
    radiance[i] = engine::Vector4(l.Radiance, 1.0f);
    cones[i] = engine::Vector4(l.CosOuter, l.CosInner, 0.0f, 0.0f);
  }
  const int count = static_cast<int>(chosen.size());
  _lit.Set("uLightCount", count);
  _lit.SetArray("uLightPosition", positions, count);
  _lit.SetArray("uLightDirection", directions, count);
  _lit.SetArray("uLightRadiance", radiance, count);
  _lit.SetArray("uLightCone", cones, count);
  _lit.Set("uModel", item.Model);
  glm::mat3 linear(item.Model);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale; a scale
  // of (2, 1, 1) turns into (0.5, 1, 1) for them.
  _lit.Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
  // A mirrored object turns its triangles' winding around; keep its outside the front.
  gl.FrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
  _lit.Set("uColor", item.Color);
  _lit.Set("uEmission", item.Emission);
  gl.BindTexture(GL_TEXTURE_2D, item.Texture);
  gl.BindVertexArray(item.Mesh->VertexArray);
  // The vertex array remembers its index buffer, so the null pointer means offset 0 in that
  // buffer.
  gl.DrawElements(GL_TRIANGLES, item.Mesh->IndexCount, GL_UNSIGNED_INT, nullptr);
  gl.BindVertexArray(0);
}

}  // namespace app::window
