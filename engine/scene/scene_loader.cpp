/*
 * Turns scene and template files into objects by running a build session over each parsed tree.
 * BuildSceneInto or BuildTemplateInto records the file's own problems and hands the entries to
 * EntryBuilder; Finish must follow, as it resolves references and keeps the roots only when no
 * problem was recorded. Parsed files are held per loader, while finished template masters sit in
 * one process-wide map.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/scene/internal/build_session.h"
#include "engine/scene/internal/discarded_objects.h"
#include "engine/scene/internal/entry_builder.h"

namespace engine {
namespace {

// Master copies for the whole process, per engine and file. An entry whose engine is gone reads
// as an empty handle and is rebuilt.
struct TemplateKey {
  // The address serves only as a key. A later engine at the same address may find an old entry,
  // whose empty handle then forces a rebuild.
  const Engine* engine;
  std::string file;
  auto operator<=>(const TemplateKey&) const = default;
};
std::map<TemplateKey, Ref<SceneObject>>& TemplateCache() {
  static std::map<TemplateKey, Ref<SceneObject>> cache;
  return cache;
}

// Looks at nested values of every kind, not just entries, so a "template" string anywhere in the
// tree is collected. Paths that Normalize turns into an empty string are left out, as they name no
// file to read.
void CollectPlacedTemplates(const Value& value, std::vector<std::string>& out) {
  if (value.IsObject()) {
    if (const Value* file = value.Find("template"); file && file->IsString()) {
      std::string normalized = AssetPaths::Normalize(file->AsString());
      if (!normalized.empty()) out.push_back(normalized);
    }
    for (const auto& [key, member] : value.AsObject()) CollectPlacedTemplates(member, out);
  } else if (value.IsArray()) {
    for (const Value& element : value.AsArray()) CollectPlacedTemplates(element, out);
  }
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path assetsRoot)
    : _engine(engine), _assetsRoot(std::move(assetsRoot)) {}

SceneLoader::~SceneLoader() = default;

const SceneFile& SceneLoader::ReadFile(const std::string& assetPath) {
  auto& slot = _files[assetPath];
  // A missing or invalid file is stored too, so its problems are remembered and the disk is not
  // tried again.
  if (!slot) slot = std::make_unique<SceneFile>(SceneFile::Read(_assetsRoot, assetPath));
  return *slot;
}

void SceneLoader::ReadAhead(const std::string& assetPath) {
  std::vector<std::string> pending{assetPath};
  while (!pending.empty()) {
    std::string next = pending.back();
    pending.pop_back();
    // Must be tested before ReadFile, which adds the entry. Files already read are not expanded
    // again, so templates that place each other cannot loop forever.
    bool seen = _files.count(next) > 0;
    const SceneFile& file = ReadFile(next);
    if (!seen) CollectPlacedTemplates(file.Root(), pending);
  }
}

void SceneLoader::BuildSceneInto(internal::BuildSession& session, const std::string& assetPath) {
  const SceneFile& file = ReadFile(assetPath);
  session.AddProblems(file.Problems());
  if (!file.IsReadable()) return;
  const Value& root = file.Root();
  if (!root.IsObject()) {
    session.AddProblem({assetPath, "", ""}, "a scene file is {\"objects\": [...]}");
    return;
  }
  for (const auto& [key, value] : root.AsObject()) {
    if (key != "objects") session.AddProblem({assetPath, "", key}, "unknown key; a scene file holds only \"objects\"");
  }
  const Value* objects = root.Find("objects");
  if (!objects) {
    session.AddProblem({assetPath, "", "objects"}, "missing \"objects\": a scene file is {\"objects\": [...]}");
    return;
  }
  internal::IdScope& scope = session.NewScope(assetPath);
  internal::EntryBuilder(session).BuildRoots(*objects, scope, assetPath);
}

void SceneLoader::BuildTemplateInto(internal::BuildSession& session, const std::string& assetPath) {
  const SceneFile& file = ReadFile(assetPath);
  session.AddProblems(file.Problems());
  if (!file.IsReadable()) return;
  internal::IdScope& scope = session.NewScope(assetPath);
  session.TemplateChain().push_back(assetPath);
  internal::EntryBuilder(session).BuildTemplateFile(file.Root(), scope);
  session.TemplateChain().pop_back();
}

SceneBuild SceneLoader::Finish(internal::BuildSession& session) {
  // Comes before the problems are taken, so that those found while resolving also decide whether
  // the objects are kept.
  session.ResolveReferences();
  SceneBuild result;
  result.Problems = std::move(session.Problems());
  RemoveRepeatedProblems(result.Problems);
  if (result.Ok()) {
    result.Roots = session.Roots();
  } else {
    // Never live, so destroying them runs no hook.
    internal::DiscardBuiltObjects(_engine, session.Roots());
  }
  return result;
}

SceneBuild SceneLoader::BuildScene(const std::string& assetPath, Scene& scene) {
  internal::BuildSession session(*this, &scene, false);
  BuildSceneInto(session, assetPath);
  return Finish(session);
}

SceneBuild SceneLoader::LoadScene(const std::string& assetPath) {
  SceneBuild build = BuildScene(assetPath, _engine.ActiveScene());
  if (build.Ok()) _engine.ActivateLoaded(build.Roots);
  return build;
}

std::vector<SceneProblem> SceneLoader::CheckScene(const std::string& assetPath) {
  internal::BuildSession session(*this, nullptr, true);
  BuildSceneInto(session, assetPath);
  SceneBuild build = Finish(session);
  // Finish has already discarded the objects of a failed build and left Roots empty, so this
  // disposes of those from a successful one.
  internal::DiscardBuiltObjects(_engine, build.Roots);
  return build.Problems;
}

std::vector<SceneProblem> SceneLoader::CheckTemplate(const std::string& assetPath) {
  internal::BuildSession session(*this, nullptr, true);
  BuildTemplateInto(session, assetPath);
  SceneBuild build = Finish(session);
  internal::DiscardBuiltObjects(_engine, build.Roots);
  return build.Problems;
}

SceneObject* SceneLoader::LoadTemplate(const std::string& assetPath, std::vector<SceneProblem>* problems) {
  const std::string file = AssetPaths::Normalize(assetPath);
  if (file.empty()) {
    if (problems) problems->push_back({assetPath, "", "", "a template path is relative to assets/ and stays inside it"});
    return nullptr;
  }
  // The full path is part of the key, so loaders with different asset roots do not share a master
  // copy of a same-named file.
  TemplateKey key{&_engine, (_assetsRoot / file).lexically_normal().string()};
  auto& cache = TemplateCache();
  if (auto cached = cache.find(key); cached != cache.end()) {
    if (cached->second) return cached->second.Get();
    cache.erase(cached);
  }
  // Building a file can lead back here before its master copy is cached; without this lookup it
  // would start building itself again.
  if (auto building = _templatesInProgress.find(file); building != _templatesInProgress.end()) {
    // A template that refers to its own file (a spawner of copies of itself) gets its root.
    if (!building->second->Roots().empty()) return building->second->Roots().front();
    if (problems) problems->push_back({file, "", "", "the template refers to its own file before its root exists"});
    return nullptr;
  }
  internal::BuildSession session(*this, nullptr, true);
  // Registered before building, so a nested call can find it, and erased right after, because the
  // map points at a local session.
  _templatesInProgress[file] = &session;
  BuildTemplateInto(session, file);
  _templatesInProgress.erase(file);
  SceneBuild build = Finish(session);
  if (problems) problems->insert(problems->end(), build.Problems.begin(), build.Problems.end());
  // Only a build without problems is cached; a failed one is tried again, and reports again, at
  // the next call.
  if (!build.Ok() || build.Roots.empty()) return nullptr;
  cache[key] = build.Roots.front();
  return build.Roots.front();
}

void SceneLoader::ClearTemplateCache() { TemplateCache().clear(); }

}  // namespace engine
