#pragma once
// UiBatch: screen-interface triangles collected in drawing order and sent to the GPU in as few
// draws as possible — a new draw starts only when the texture changes, so order (and with it
// what covers what) is always kept.
#include <string>
#include <vector>

#include "app/window/shader_program.h"
#include "app/window/vertex_stream.h"
#include "engine/math/types.h"

namespace app::window {

struct UiVertex {
  engine::Vector2 Position;  // pixels, origin bottom left
  engine::Vector2 Uv;
  engine::Vector4 Color;
};

class UiBatch {
 public:
  UiBatch() = default;
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  bool Initialize(std::string& error);
  // Starts a frame of width × height pixels.
  void Begin(int width, int height);
  void AddTriangle(unsigned texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // An axis-aligned quad; uv0 at the bottom-left corner, uv1 at the top right.
  void AddQuad(unsigned texture, float x0, float y0, float x1, float y1, engine::Vector2 uv0, engine::Vector2 uv1,
               const engine::Vector4& color);
  // Draws what is left.
  void End();
  int LastDrawCalls() const { return _drawCalls; }

 private:
  void Flush();

  ShaderProgram _program;
  VertexStream _stream;
  size_t _capacity = 0;
  std::vector<UiVertex> _vertices;
  unsigned _texture = 0;
  int _drawCalls = 0;
};

}  // namespace app::window
