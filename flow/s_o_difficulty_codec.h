#pragma once
// How a difficulty-asset field is written in scene files: the asset's path under assets/
// ("difficulty/velka_hard.json"), or null for none. Reading loads the file; a missing file, broken
// JSON or an unknown "type" is a problem of the scene.
#include "engine/core/field_codec.h"
#include "flow/s_o_difficulty.h"

namespace engine {

template <>
struct FieldCodec<SODifficultyRef> {
  static const char* TypeName() { return "difficulty asset"; }
  static bool Read(SODifficultyRef& out, const Value& v, FieldContext& ctx);
  // The asset path; null when empty.
  static Value Write(const SODifficultyRef& asset);
  static void Remap(SODifficultyRef&, const RefRemap&) {}
};

}  // namespace engine
