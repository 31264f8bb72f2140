/*
 * Holds what reading a file produces: root objects, id scopes, queued references and problems.
 * BeginField opens a field, and until EndField the calls made by its reader (ResolveObject,
 * LoadTemplate, ResolveAssetPath, Error) report against that field's site. A reference is only
 * queued while fields are read. ResolveReferences has to run after the objects are in their
 * scopes, since it looks the targets up there. Bad input becomes a problem entry and the work goes
 * on.
 */
#include "engine/scene/internal/build_session.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/asset_paths.h"
#include "engine/scene/scene_loader.h"

namespace engine::internal {

BuildSession::BuildSession(SceneLoader& loader, Scene* scene, bool prototype)
    : _loader(loader), _scene(scene), _prototype(prototype) {}

SceneObject* BuildSession::CreateObject(const std::string& name, SceneObject* parent) {
  SceneObject* object = _loader.GetEngine().CreateDetachedObject(name, parent, _scene, _prototype);
  if (!parent) _roots.push_back(object);
  return object;
}

IdScope& BuildSession::NewScope(const std::string& file) {
  _scopes.push_back(IdScope{file, {}, {}});
  return _scopes.back();
}

void BuildSession::BeginField(ProblemSite site, IdScope* scope, const Component* owner, const std::string& field) {
  _field = FieldSite{std::move(site), scope, owner, field};
}

void BuildSession::EndField() { _field = FieldSite{}; }

// Marks every queued entry with this owner and field, so it has to run before the new read;
// afterwards it would drop the new references as well.
void BuildSession::CancelReferences(const Component* owner, const std::string& field) {
  for (auto& reference : _references) {
    if (reference.Owner == owner && reference.Field == field) reference.Cancelled = true;
  }
}

void BuildSession::ResolveReferences() {
  // Assignments never queue more references, so the list is stable while it is walked.
  for (auto& reference : _references) {
    if (reference.Cancelled) continue;
    std::string malformed = CheckReferencePath(reference.Path);
    if (!malformed.empty()) {
      AddProblem(reference.Site, malformed);
      continue;
    }
    // The lookup is an exact match on the full id path, in the scope that was current when the
    // field was read.
    auto found = reference.Scope->Objects.find(reference.Path);
    if (found == reference.Scope->Objects.end()) {
      AddProblem(reference.Site, "dangling reference '" + reference.Path + "': no object has this id path in " +
                                     reference.Scope->File);
      continue;
    }
    // The assignment answers with an empty string when it accepts the object, otherwise with the
    // reason for the problem list.
    std::string refused = reference.Assign(found->second);
    if (!refused.empty()) AddProblem(reference.Site, refused);
  }
  _references.clear();
}

void BuildSession::AddProblem(const ProblemSite& site, const std::string& message) {
  _problems.push_back({site.File, site.ObjectPath, site.Field, message});
}

void BuildSession::AddProblems(const std::vector<SceneProblem>& problems) {
  _problems.insert(_problems.end(), problems.begin(), problems.end());
}

void BuildSession::ResolveObject(const std::string& path, std::function<std::string(SceneObject*)> assign) {
  if (!_field.Scope) {
    AddProblem(_field.Site, "a reference to '" + path + "' was read outside of any file");
    return;
  }
  // Site, owner and field are copied because EndField clears _field long before the reference is
  // resolved.
  _references.push_back({_field.Scope, path, std::move(assign), _field.Site, _field.Owner, _field.Field});
}

SceneObject* BuildSession::LoadTemplate(const std::string& path) {
  std::string normalized = AssetPaths::Normalize(path);
  if (normalized.empty()) {
    Error("template path '" + path + "' must be relative to assets/ and stay inside it");
    return nullptr;
  }
  // With an error_code a failed file query counts as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(_loader.AssetsRoot() / normalized, ec)) {
    Error("missing template '" + normalized + "' (no file at " + (_loader.AssetsRoot() / normalized).string() + ")");
    return nullptr;
  }
  // Collected apart and added first, so the template's own problems stand before the summary error
  // at the field that asked for it.
  std::vector<SceneProblem> problems;
  SceneObject* master = _loader.LoadTemplate(normalized, &problems);
  AddProblems(problems);
  if (!master) Error("template '" + normalized + "' has problems (listed with its file) and was not loaded");
  return master;
}

std::string BuildSession::ResolveAssetPath(const std::string& path) {
  std::string normalized = AssetPaths::Normalize(path);
  if (normalized.empty()) {
    Error("asset path '" + path + "' must be relative to assets/ and stay inside it");
    return {};
  }
  std::filesystem::path full = _loader.AssetsRoot() / normalized;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    Error("missing asset '" + normalized + "' (no file at " + full.string() + ")");
    return {};
  }
  return full.string();
}

void BuildSession::Error(const std::string& message) { AddProblem(_field.Site, message); }

// Checks the path part by part. "door/hinge" yields "door" (slash at 4), then "hinge" from 5, and
// no further slash ends it as well formed. "/door", "door/" and "a//b" each produce an empty part
// and are refused.
std::string CheckReferencePath(const std::string& path) {
  if (path.empty()) return "empty reference: write the id path of an object from the file's root";
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "." || part == "..") {
      return "reference '" + path + "' uses '" + part + "'; write the id path from the file's root instead";
    }
    if (part.empty()) return "reference '" + path + "' has an empty part; ids are separated by single '/'";
    if (slash == std::string::npos) return {};
    start = slash + 1;
  }
}

}  // namespace engine::internal
