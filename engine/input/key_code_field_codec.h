#pragma once
// How a key-code designer field is written in scene files: the key's name as the engine's
// KeyCodeFromName reads it ("E", "Escape", "Space", "LeftControl"), its number, or null for none.
// An unknown name is a scene problem rather than a silently dead key.
#include "engine/core/field_codec.h"
#include "engine/input/key_code.h"

namespace engine {

template <>
struct FieldCodec<KeyCode> {
  static const char* TypeName() { return "key"; }
  static bool Read(KeyCode& out, const Value& v, FieldContext& ctx) {
    if (v.IsNull()) {
      out = KeyCode::None;
      return true;
    }
    if (v.IsNumber()) {
      int number = static_cast<int>(v.AsNumber());
      if (number < 0 || number >= KEY_CODE_COUNT) {
        ctx.Error("key number " + std::to_string(number) + " is not a key code (0.." +
                  std::to_string(KEY_CODE_COUNT - 1) + ")");
        return true;
      }
      out = static_cast<KeyCode>(number);
      return true;
    }
    if (!v.IsString()) return false;
    KeyCode key = KeyCodeFromName(v.AsString());
    if (key == KeyCode::None && v.AsString() != "None") {
      ctx.Error("unknown key name '" + v.AsString() + "' (use names such as \"E\", \"Escape\", \"Space\")");
      return true;
    }
    out = key;
    return true;
  }
  static Value Write(const KeyCode& key) { return Value(std::string(KeyCodeName(key))); }
  static void Remap(KeyCode&, const RefRemap&) {}
};

}  // namespace engine
