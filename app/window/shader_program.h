#pragma once
// ShaderProgram: one linked GLSL 330 program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include "engine/math/types.h"

namespace app::window {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the driver's log (and which stage failed) in `error`.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;

  // Setting a uniform the program does not have (the driver may drop unused ones) does nothing.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const engine::Vector2& value);
  void Set(const char* name, const engine::Vector3& value);
  void Set(const char* name, const engine::Vector4& value);
  void Set(const char* name, const glm::mat3& value);
  void Set(const char* name, const glm::mat4& value);
  void SetArray(const char* name, const engine::Vector4* values, int count);

 private:
  int Location(const char* name);

  unsigned _program = 0;
  std::unordered_map<std::string, int> _locations;
};

}  // namespace app::window
