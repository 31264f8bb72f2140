/*
 * Blends a vignette over the bound framebuffer with a single triangle that has no vertex buffer.
 * Initialize creates the shader and the empty vertex array that Draw needs. Draw leaves the depth
 * test, culling and blending off, so whatever draws meshes next has to enable what it wants.
 */
#include "app/window/post_effect_pass.h"

#include <algorithm>

#include "app/window/gl_functions.h"
#include "app/window/shader_sources.h"
#include "engine/render/post_effect.h"

namespace app::window {

PostEffectPass::~PostEffectPass() {
  // A pass that was never initialized has array 0 and deletes nothing.
  if (_vertexArray && Gl().IsLoaded()) Gl().DeleteVertexArrays(1, &_vertexArray);
}

bool PostEffectPass::Initialize(std::string& error) {
  if (!_program.Build("vignette", shaders::VIGNETTE_VERTEX, shaders::VIGNETTE_FRAGMENT, error)) return false;
  Gl().GenVertexArrays(1, &_vertexArray);
  return true;
}

void PostEffectPass::Draw(const engine::PostEffect& effect, int width, int height) {
  if (!effect.IsActiveAndEnabled() || !effect.vignetteEnabled || effect.vignetteIntensity <= 0.0f) return;
  GlFunctions& gl = Gl();
  _program.Use();
  _program.Set("uIntensity", std::clamp(effect.vignetteIntensity, 0.0f, 1.0f));
  _program.Set("uSoftness", std::clamp(effect.vignetteSoftness, 0.0f, 1.0f));
  _program.Set("uColor", effect.vignetteColor);
  // A minimised window can have height 0, so the divisor is at least 1; 1920 by 1080 gives about
  // 1.78.
  _program.Set("uAspect", static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl.BindVertexArray(_vertexArray);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindVertexArray(0);
  gl.Disable(GL_BLEND);
}

}  // namespace app::window
