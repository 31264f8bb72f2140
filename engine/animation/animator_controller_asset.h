#pragma once
// AnimatorControllerAsset: an animator's designer field "controller" — the asset path as the
// scene file writes it ("animators/velka.json") and the controller loaded from it.
#include <memory>
#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/core/field_codec.h"

namespace engine {

struct AnimatorControllerAsset {
  std::string Path;  // under assets/; empty for none
  std::shared_ptr<const AnimatorController> Controller;  // null when none or when it failed to load
};

// Read from a path string (or null for none). A missing or broken file is reported through the
// context with every problem the controller has, and leaves the animator without a controller.
template <>
struct FieldCodec<AnimatorControllerAsset> {
  static const char* TypeName() { return "animator controller"; }
  static bool Read(AnimatorControllerAsset& out, const Value& v, FieldContext& ctx);
  static Value Write(const AnimatorControllerAsset& v);
  static void Remap(AnimatorControllerAsset&, const RefRemap&) {}
};

}  // namespace engine
