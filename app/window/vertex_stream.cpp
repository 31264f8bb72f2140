/*
 * Creates, binds and deletes one vertex array with its buffer; Create must come before Bind, and
 * uploading is left to the caller.
 */
#include "app/window/vertex_stream.h"

#include "app/window/gl_functions.h"

namespace app::window {

VertexStream::~VertexStream() {
  if (!Gl().IsLoaded()) return;
  if (_vertexBuffer) Gl().DeleteBuffers(1, &_vertexBuffer);
  if (_vertexArray) Gl().DeleteVertexArrays(1, &_vertexArray);
}

void VertexStream::Create(std::initializer_list<Attribute> attributes, size_t stride) {
  GlFunctions& gl = Gl();
  gl.GenVertexArrays(1, &_vertexArray);
  gl.BindVertexArray(_vertexArray);
  gl.GenBuffers(1, &_vertexBuffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // Each attribute pointer records the buffer bound at that moment, so the buffer is bound first.
  for (const Attribute& a : attributes) {
    gl.EnableVertexAttribArray(a.location);
    gl.VertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                           reinterpret_cast<const void*>(a.offset));
  }
  gl.BindVertexArray(0);
}

void VertexStream::Bind() const {
  Gl().BindVertexArray(_vertexArray);
  // The vertex array does not restore this binding, which an upload needs.
  Gl().BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
}

}  // namespace app::window
