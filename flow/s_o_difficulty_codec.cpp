/*
 * Turns a scene field's asset path into a loaded difficulty asset and back into a path. Read
 * resolves and parses the file, checks its type and leaves the members to SOVelkaDifficulty::Read.
 * Each successful read builds a new asset, so two fields with the same path do not share one.
 */
#include "flow/s_o_difficulty_codec.h"

#include <fstream>
#include <sstream>

#include "engine/scene/scene_file.h"
#include "flow/s_o_velka_difficulty.h"

namespace engine {

bool FieldCodec<SODifficultyRef>::Read(SODifficultyRef& out, const Value& v, FieldContext& ctx) {
  if (v.IsNull()) {
    out = nullptr;
    return true;
  }
  // False is kept for a value of the wrong kind. The later failures report their own message and
  // return true with `out` unchanged, so the caller does not report them a second time.
  if (!v.IsString()) return false;
  const std::string& assetPath = v.AsString();
  std::string file = ctx.ResolveAssetPath(assetPath);
  if (file.empty()) return true;  // reported by the context
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    ctx.Error(assetPath + ": the difficulty asset cannot be opened");
    return true;
  }
  std::stringstream text;
  text << in.rdbuf();
  SceneFile parsed = SceneFile::Parse(text.str(), assetPath);
  for (const SceneProblem& problem : parsed.Problems()) ctx.Error(problem.ToString());
  if (!parsed.IsReadable()) return true;
  const Value& root = parsed.Root();
  const Value* type = root.Find("type");
  if (!root.IsObject() || !type || !type->IsString() || type->AsString() != SOVelkaDifficulty::TYPE_NAME) {
    ctx.Error(assetPath + ": a difficulty asset is a JSON object with \"type\": \"" +
              std::string(SOVelkaDifficulty::TYPE_NAME) + "\"");
    return true;
  }
  out = SOVelkaDifficulty::Read(root, assetPath, ctx);
  return true;
}

Value FieldCodec<SODifficultyRef>::Write(const SODifficultyRef& asset) {
  auto* velka = dynamic_cast<const SOVelkaDifficulty*>(asset.get());
  // The cast gives null both for an empty reference and for an asset of another type, and both are
  // written as null.
  if (!velka) return Value();
  return Value(velka->assetPath.empty() ? velka->name : velka->assetPath);
}

}  // namespace engine
