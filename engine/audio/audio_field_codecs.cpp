/*
 * Converts clip and rolloff fields between scene values and engine types. In both Read functions
 * false means the value has the wrong type; a value of the right type that can't be used is
 * reported through the context, returns true and leaves `out` as it was. Clips go through the
 * audio system's cache if there is one, and are decoded directly otherwise.
 */
#include "engine/audio/audio_field_codecs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(std::shared_ptr<AudioClip>& out, const Value& v,
                                                 FieldContext& ctx) {
  if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
    out = nullptr;
    return true;
  }
  if (!v.IsString()) return false;
  const std::string& assetPath = v.AsString();
  const std::string resolved = ctx.ResolveAssetPath(assetPath);
  if (resolved.empty()) return true;  // the context reported why
  const std::filesystem::path file(resolved);

  Engine* engine = Engine::Current();
  AudioSystem* system = engine ? engine->FindSystem<AudioSystem>() : nullptr;
  AudioClipLoadResult result;
  if (system) {
    // A resolved path that is not absolute is passed as empty, which makes the cache look under
    // its own assets root.
    result = system->Clips().Load(assetPath, file.is_absolute() ? file : std::filesystem::path());
  } else if (file.is_absolute()) {
    // No audio in this engine (the scene checker): still prove that the clip decodes.
    result = AudioClip::Load(file);
  } else {
    ctx.Error("audio clip '" + assetPath + "': this engine has no audio system to load it");
    return true;
  }
  if (!result.Ok()) {
    ctx.Error(result.Error);
    return true;
  }
  out = std::move(result.Clip);
  return true;
}

Value FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return Value();
  // Clips that did not come through the cache have no asset path, so their name is written
  // instead.
  return Value(clip->GetAssetPath().empty() ? clip->GetName() : clip->GetAssetPath());
}

bool FieldCodec<AudioRolloff>::Read(AudioRolloff& out, const Value& v, FieldContext& ctx) {
  if (v.IsNumber()) {
    const double n = v.AsNumber();
    // Only exactly 0 or 1 is accepted; 0.5 is reported rather than rounded.
    if (n == 0.0 || n == 1.0) {
      out = n == 0.0 ? AudioRolloff::Logarithmic : AudioRolloff::Linear;
    } else {
      ctx.Error("rolloff " + std::to_string(n) + " is not 0 (Logarithmic) or 1 (Linear)");
    }
    return true;
  }
  if (!v.IsString()) return false;
  std::string name = v.AsString();
  // Taking the character as unsigned char matters: std::tolower is undefined for negative values
  // other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "logarithmic") {
    out = AudioRolloff::Logarithmic;
  } else if (name == "linear") {
    out = AudioRolloff::Linear;
  } else {
    ctx.Error("rolloff '" + v.AsString() + "' is not \"Logarithmic\" or \"Linear\"");
  }
  return true;
}

Value FieldCodec<AudioRolloff>::Write(const AudioRolloff& rolloff) {
  return Value(rolloff == AudioRolloff::Linear ? "Linear" : "Logarithmic");
}

}  // namespace engine
