/*
 * Collects interface triangles and draws them in as few calls as their order allows. Begin sets
 * the GL state and program, AddTriangle and AddQuad gather vertices that share a texture, and
 * Flush uploads and draws them. A change of texture flushes early; End flushes the rest, so
 * anything added after it is not drawn.
 */
#include "app/window/ui_batch.h"

#include <algorithm>
#include <cstddef>

#include "app/window/gl_functions.h"
#include "app/window/shader_sources.h"

namespace app::window {

bool UiBatch::Initialize(std::string& error) {
  if (!_program.Build("interface", shaders::UI_VERTEX, shaders::UI_FRAGMENT, error)) return false;
  // Locations and component counts must match the inputs of UI_VERTEX.
  _stream.Create({{0, 2, offsetof(UiVertex, Position)},
                  {1, 2, offsetof(UiVertex, Uv)},
                  {2, 4, offsetof(UiVertex, Color)}},
                 sizeof(UiVertex));
  return true;
}

void UiBatch::Begin(int width, int height) {
  GlFunctions& gl = Gl();
  _vertices.clear();
  _texture = 0;
  _drawCalls = 0;
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  // The frame's alpha stays opaque, so a screenshot of see-through panels looks as on screen.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  _program.Use();
  _program.Set("uScreenSize", engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
  _program.Set("uTexture", 0);
  gl.ActiveTexture(GL_TEXTURE0);
}

void UiBatch::AddTriangle(unsigned texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  // Triangles are not sorted by texture, since later ones must blend over earlier ones: textures
  // A, A, B, A cost three draws.
  if (texture != _texture) {
    Flush();
    _texture = texture;
  }
  _vertices.insert(_vertices.end(), {a, b, c});
}

void UiBatch::AddQuad(unsigned texture, float x0, float y0, float x1, float y1, engine::Vector2 uv0,
                      engine::Vector2 uv1, const engine::Vector4& color) {
  // uv0 belongs to the (x0, y0) corner and uv1 to the opposite one.
  UiVertex bl{{x0, y0}, uv0, color}, br{{x1, y0}, {uv1.x, uv0.y}, color};
  UiVertex tr{{x1, y1}, uv1, color}, tl{{x0, y1}, {uv0.x, uv1.y}, color};
  AddTriangle(texture, bl, br, tr);
  AddTriangle(texture, bl, tr, tl);
}

void UiBatch::End() {
  Flush();
  // Depth testing and face culling stay off; later 3D drawing has to enable them itself.
  Gl().Disable(GL_BLEND);
}

void UiBatch::Flush() {
  if (_vertices.empty()) return;
  GlFunctions& gl = Gl();
  _stream.Bind();
  if (_vertices.size() > _capacity) {
    // Growing to at least double keeps reallocations rare: from 100, a batch of 120 gives 200 and
    // one of 500 gives 500.
    _capacity = std::max(_vertices.size(), _capacity * 2);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  }
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data());
  gl.BindTexture(GL_TEXTURE_2D, _texture);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  gl.BindVertexArray(0);
  ++_drawCalls;
  _vertices.clear();
}

}  // namespace app::window
