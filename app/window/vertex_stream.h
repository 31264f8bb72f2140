#pragma once
// VertexStream: a vertex array with one interleaved buffer of float attributes, refilled every
// frame (interface quads, particle billboards). Needs a current GL context.
#include <cstddef>
#include <initializer_list>

namespace app::window {

class VertexStream {
 public:
  struct Attribute {
    unsigned location;
    int components;  // floats
    size_t offset;   // bytes into the vertex
  };

  VertexStream() = default;
  ~VertexStream();
  VertexStream(const VertexStream&) = delete;
  VertexStream& operator=(const VertexStream&) = delete;

  void Create(std::initializer_list<Attribute> attributes, size_t stride);
  // Binds the array and its buffer for an upload and a draw.
  void Bind() const;

 private:
  unsigned _vertexArray = 0;
  unsigned _vertexBuffer = 0;
};

}  // namespace app::window
