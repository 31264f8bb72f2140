/*
 * Turns two GLSL sources into one linked GL program and feeds its uniforms. Build compiles each
 * stage through Compile and swaps the new program in only after a good link. The setters find
 * their target through Location, which remembers the driver's answers, and write to whichever
 * program is current. Use therefore has to come before them, since Build does not make the program
 * current.
 */
#include "app/window/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_functions.h"

namespace app::window {
namespace {

// Returns 0 on failure, with the driver's message in `log` cut to fit the buffer; the failed
// shader is already deleted by then, so the caller owns only a non-zero result.
GLuint Compile(GLenum stage, const char* source, std::string& log) {
  GlFunctions& gl = Gl();
  GLuint shader = gl.CreateShader(stage);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char buffer[2048] = {};
  gl.GetShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
  log = buffer;
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  // SdlWindow's destructor unloads the GL functions, so a program that outlives the window must
  // skip this call.
  if (_program && Gl().IsLoaded()) Gl().DeleteProgram(_program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  GlFunctions& gl = Gl();
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = "shader '" + name + "', vertex stage: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    gl.DeleteShader(vs);
    error = "shader '" + name + "', fragment stage: " + log;
    return false;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // GL keeps a deleted shader alive while it is attached, so both can be released here whether or
  // not the link worked.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char buffer[2048] = {};
    gl.GetProgramInfoLog(program, sizeof(buffer), nullptr, buffer);
    gl.DeleteProgram(program);
    error = "shader '" + name + "', link: " + buffer;
    return false;
  }
  // A failed Build returns before this point and leaves the earlier program usable. Locations
  // belong to one link, so the cache is emptied with the swap.
  if (_program) gl.DeleteProgram(_program);
  _program = program;
  _locations.clear();
  return true;
}

void ShaderProgram::Use() const { Gl().UseProgram(_program); }

int ShaderProgram::Location(const char* name) {
  auto it = _locations.find(name);
  if (it != _locations.end()) return it->second;
  int location = Gl().GetUniformLocation(_program, name);
  // A missing name is stored as -1 too, so the driver is asked once per name and build.
  _locations.emplace(name, location);
  return location;
}

void ShaderProgram::Set(const char* name, int value) {
  if (int l = Location(name); l >= 0) Gl().Uniform1i(l, value);
}
void ShaderProgram::Set(const char* name, float value) {
  if (int l = Location(name); l >= 0) Gl().Uniform1f(l, value);
}
void ShaderProgram::Set(const char* name, const engine::Vector2& v) {
  if (int l = Location(name); l >= 0) Gl().Uniform2f(l, v.x, v.y);
}
void ShaderProgram::Set(const char* name, const engine::Vector3& v) {
  if (int l = Location(name); l >= 0) Gl().Uniform3f(l, v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* name, const engine::Vector4& v) {
  if (int l = Location(name); l >= 0) Gl().Uniform4f(l, v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
  if (int l = Location(name); l >= 0) Gl().UniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
  if (int l = Location(name); l >= 0) Gl().UniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::SetArray(const char* name, const engine::Vector4* values, int count) {
  // `count` is in vectors, not floats; testing it first keeps values[0] from being read for an
  // empty array.
  if (int l = Location(name); l >= 0 && count > 0) Gl().Uniform4fv(l, count, glm::value_ptr(values[0]));
}

}  // namespace app::window
