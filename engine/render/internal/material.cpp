/*
 * Turns JSON files into materials and lets scene fields name them by asset path. A field read
 * resolves its string to a path, then the loader answers from a cache or parses and checks the
 * file. Once loaded, a path keeps its object until the program ends, so later changes on disk are
 * not picked up.
 */
#include "engine/render/material.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool ReadColor(const nlohmann::json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[static_cast<int>(i)] = j[i].get<float>();
  }
  // Three numbers mean opaque: [1, 0, 0] gives alpha 1 whatever `out` held before.
  if (j.size() == 3) out.a = 1.0f;
  return true;
}

}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& path, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Material>> cache;
  // Held through the whole load, so two threads asking for one path cannot both parse it.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot open the material file";
    return nullptr;
  }
  // The false turns parse exceptions off; bad text comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(file, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->name = path;
  if (j.contains("color") && !ReadColor(j["color"], material->color)) {
    error = path + ": color: expected [r, g, b] or [r, g, b, a]";
    return nullptr;
  }
  if (j.contains("emission") && !ReadColor(j["emission"], material->emission)) {
    error = path + ": emission: expected [r, g, b] or [r, g, b, a]";
    return nullptr;
  }
  if (j.contains("texture")) {
    if (!j["texture"].is_string()) {
      error = path + ": texture: expected a picture path under assets/";
      return nullptr;
    }
    // Pictures are named relative to the assets folder, which holds materials/.
    std::filesystem::path assets = std::filesystem::path(path).parent_path().parent_path();
    // For /game/assets/materials/oak.json the two parent steps leave /game/assets, so
    // "textures/wood.png" becomes /game/assets/textures/wood.png.
    std::filesystem::path picture = assets / j["texture"].get<std::string>();
    if (!std::filesystem::exists(picture)) {
      error = path + ": texture: missing picture " + picture.string();
      return nullptr;
    }
    material->texture = picture.string();
  }
  // Reached only after the checks pass, so a failed path is tried again on the next request.
  cache[path] = material;
  return material;
}

bool FieldCodec<MaterialRef>::Read(MaterialRef& out, const Value& v, FieldContext& ctx) {
  if (v.IsNull()) {
    out = nullptr;
    return true;
  }
  if (!v.IsString()) return false;
  std::string path = ctx.ResolveAssetPath(v.AsString());
  if (path.empty()) return true;  // reported by the context
  std::string error;
  out = Material::Load(path, error);
  // A failed load leaves `out` null and still returns true; false is kept for a value that is not
  // a string.
  if (!out) ctx.Error(error);
  return true;
}

}  // namespace engine
