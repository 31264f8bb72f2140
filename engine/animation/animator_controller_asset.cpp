/*
 * Converts the controller field between its scene value and a loaded controller. Read stores the
 * path, resolves it and loads through the shared cache, passing every load error to the context;
 * Write needs only the path.
 */
#include "engine/animation/animator_controller_asset.h"

#include "engine/animation/animator_controller_cache.h"

namespace engine {

bool FieldCodec<AnimatorControllerAsset>::Read(AnimatorControllerAsset& out, const Value& v, FieldContext& ctx) {
  if (v.IsNull()) {
    out = {};
    return true;
  }
  // False is kept for a value of the wrong kind; load failures still return true.
  if (!v.IsString()) return false;
  // Stored before loading, so Write gives the same path back even when the controller fails to
  // load.
  out.Path = v.AsString();
  out.Controller = nullptr;
  if (out.Path.empty()) return true;
  // The context has reported a missing file already.
  std::string resolved = ctx.ResolveAssetPath(out.Path);
  if (resolved.empty()) return true;
  AnimatorControllerLoadResult result = AnimatorControllerCache::Load(resolved);
  for (const std::string& error : result.Errors) ctx.Error(error);
  out.Controller = result.Controller;
  return true;
}

Value FieldCodec<AnimatorControllerAsset>::Write(const AnimatorControllerAsset& v) {
  return v.Path.empty() ? Value() : Value(v.Path);
}

}  // namespace engine
