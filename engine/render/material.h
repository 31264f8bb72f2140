#pragma once
// Material: surface colour, an optional picture, and emission. Loaded from assets/materials/*.json:
//   {"color": [r, g, b, a], "texture": "textures/wood.png", "emission": [r, g, b]}
// Renderers share a loaded material; changing a renderer's material swaps the pointer.
#include <memory>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/math/types.h"

namespace engine {

struct Material {
  std::string name;    // asset path, or a name given in code
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;  // absolute path of a picture, empty for none
  Color emission{0.0f, 0.0f, 0.0f, 1.0f};

  // The material file at an absolute path, cached per path; nullptr with `error` set on failure.
  static std::shared_ptr<Material> Load(const std::string& path, std::string& error);
};

using MaterialRef = std::shared_ptr<Material>;

template <>
struct FieldCodec<MaterialRef> {
  static const char* TypeName() { return "material"; }
  static bool Read(MaterialRef& out, const Value& v, FieldContext& ctx);
  static Value Write(const MaterialRef& v) { return v ? Value(v->name) : Value(); }
  static void Remap(MaterialRef&, const RefRemap&) {}
};

}  // namespace engine
