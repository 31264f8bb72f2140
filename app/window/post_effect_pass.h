#pragma once
// PostEffectPass: a camera's vignette, blended over what that camera drew. Darkening towards a
// colour is the same whether it samples the picture or blends over it, so the pass needs no
// copy of the frame.
#include <string>

#include "app/window/shader_program.h"

namespace engine {
class PostEffect;
}

namespace app::window {

class PostEffectPass {
 public:
  PostEffectPass() = default;
  ~PostEffectPass();
  PostEffectPass(const PostEffectPass&) = delete;
  PostEffectPass& operator=(const PostEffectPass&) = delete;

  bool Initialize(std::string& error);
  // Over the current viewport of width × height pixels; nothing when the effect is off.
  void Draw(const engine::PostEffect& effect, int width, int height);

 private:
  ShaderProgram _program;
  unsigned _vertexArray = 0;  // core profile needs one bound even without attributes
};

}  // namespace app::window
