#pragma once
// How the audio components' designer fields are read from scene files and shown to tools:
//   clip    — an asset path string under assets/ ("audio/door_creak_open.wav"), or null;
//   rolloff — "Logarithmic" / "Linear" (any case) or their numbers 0 / 1.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/core/field_codec.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static const char* TypeName() { return "audioclip"; }
  // Loads through the engine's audio system (shared cache) when there is one.
  static bool Read(std::shared_ptr<AudioClip>& out, const Value& v, FieldContext& ctx);
  // The asset path, or the clip's name for a clip made in code; null when empty.
  static Value Write(const std::shared_ptr<AudioClip>& clip);
  static void Remap(std::shared_ptr<AudioClip>&, const RefRemap&) {}
};

template <>
struct FieldCodec<AudioRolloff> {
  static const char* TypeName() { return "rolloff"; }
  static bool Read(AudioRolloff& out, const Value& v, FieldContext& ctx);
  static Value Write(const AudioRolloff& rolloff);
  static void Remap(AudioRolloff&, const RefRemap&) {}
};

}  // namespace engine
