/*
 * Builds the object tree that a scene or template file describes. BuildRoots and BuildTemplateFile
 * hand entries to Build, which reads the id, works out the object's paths and chooses BuildObject
 * or BuildPlacedTemplate; both recurse through BuildChildren. An object inside a placed template
 * has one path in its own file and one in each file around it, and Register enters it under all of
 * them. The first path belongs to the file the entry is written in, so it decides where ids must
 * be unique, where references resolve and where problems are reported. A bad entry is reported and
 * its siblings are still built.
 */
#include "engine/scene/internal/entry_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/platform/asset_paths.h"
#include "engine/scene/internal/name_suggestion.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_loader.h"

namespace engine::internal {
namespace {

const std::vector<std::string> OBJECT_KEYS = {"id", "name", "tag", "layer", "active", "transform", "components", "children"};
// A placed template takes "set" instead of "components": its components come from the template
// file, and the entry can only change their fields.
const std::vector<std::string> TEMPLATE_KEYS = {"template", "id", "name", "tag", "layer", "active", "transform", "set", "children"};
const std::vector<std::string> TRANSFORM_KEYS = {"position", "rotation", "scale"};

// An empty parent stands for the file itself, so a root's path is just its id: "door", then
// "door/hinge" below it.
std::string Join(const std::string& parent, const std::string& id) { return parent.empty() ? id : parent + "/" + id; }

// "[3]": how an entry without a usable id is named in problems.
std::string IndexLabel(size_t index) {
  std::string label(1, '[');
  label += std::to_string(index);
  label += ']';
  return label;
}

std::vector<std::string> NamedLayers() {
  std::vector<std::string> names;
  for (int i = 0; i < Layers::COUNT; ++i) {
    std::string name = Layers::LayerToName(i);
    // Layers without a name are left out, so they do not show up in suggestions or in the list of
    // named layers.
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace

// Extends the path in each scope by the same id. A parent known as "door" in its template and
// "room/door1" in the scene gives a child "hinge" the paths "door/hinge" and "room/door1/hinge".
ObjectPaths ChildPaths(const ObjectPaths& parent, const std::string& id) {
  ObjectPaths out;
  out.reserve(parent.size());
  for (const ScopedPath& p : parent) out.push_back({p.Scope, Join(p.Path, id)});
  return out;
}

void EntryBuilder::BuildRoots(const Value& list, IdScope& scope, const std::string& file) {
  if (!list.IsArray()) {
    _session.AddProblem({file, "", "objects"}, "expected a list of objects: {\"objects\": [{\"id\": ...}, ...]}");
    return;
  }
  const ObjectPaths roots{{&scope, ""}};
  for (size_t i = 0; i < list.AsArray().size(); ++i) {
    Build(list.AsArray()[i], nullptr, roots, IndexLabel(i), nullptr);
  }
}

// A template file has a single root entry. The result is null when that entry cannot be built.
SceneObject* EntryBuilder::BuildTemplateFile(const Value& entry, IdScope& scope) {
  return Build(entry, nullptr, {{&scope, ""}}, "[root]", nullptr);
}

// ownAliases is given only for the root of a placed template: the paths that the placing entry has
// in the files around it. Returns null if the entry yields no object.
SceneObject* EntryBuilder::Build(const Value& entry, SceneObject* parent, const ObjectPaths& parentPaths,
                                 const std::string& fallbackId, const ObjectPaths* ownAliases) {
  IdScope& scope = *parentPaths.front().Scope;
  const std::string fallbackPath = Join(parentPaths.front().Path, fallbackId);
  if (!entry.IsObject()) {
    _session.AddProblem({scope.File, fallbackPath, ""}, "expected an object entry {\"id\": ..., ...}, got " + DescribeValue(entry));
    return nullptr;
  }
  EntryId id = ReadId(entry, scope, {scope.File, fallbackPath, "id"}, parentPaths.front().Path);
  // An entry without a usable id is still built under its index label, such as "room/[3]", so that
  // problems further down in it are reported too.
  ObjectPaths paths = ChildPaths(parentPaths, id.Text.empty() ? fallbackId : id.Text);
  if (ownAliases) {
    // Keeps the path in the template's own file and adds those of the placing entry. A template
    // root "door" placed as "door1" under "room" ends up with "door" in the template and
    // "room/door1" in the scene.
    paths.resize(1);
    paths.insert(paths.end(), ownAliases->begin(), ownAliases->end());
  }
  return entry.Find("template") ? BuildPlacedTemplate(entry, parent, paths) : BuildObject(entry, parent, paths, id.Duplicate);
}

// Returns an empty text for an unusable id. A duplicate keeps its text and is only flagged, so the
// object is still built.
EntryBuilder::EntryId EntryBuilder::ReadId(const Value& entry, IdScope& scope, const ProblemSite& site, const std::string& parentPath) {
  const Value* id = entry.Find("id");
  if (!id) {
    _session.AddProblem(site, "missing \"id\": every object needs one (unique in the file) to be referenced and located");
    return {};
  }
  if (!id->IsString() || id->AsString().empty()) {
    _session.AddProblem(site, "an id is a non-empty string, got " + DescribeValue(*id));
    return {};
  }
  const std::string& text = id->AsString();
  if (text.find('/') != std::string::npos || text == "." || text == "..") {
    _session.AddProblem(site, "id '" + text + "' may not contain '/' or be '.' or '..' (those build id paths)");
    return {};
  }
  std::string path = Join(parentPath, text);
  // Ids are unique in the whole file, not just among siblings: "hinge" under both "doorA" and
  // "doorB" is a duplicate. emplace keeps the first entry, which supplies the path named in the
  // message.
  auto [first, inserted] = scope.Ids.emplace(text, path);
  if (!inserted) {
    _session.AddProblem({site.File, path, "id"}, "duplicate id '" + text + "': already used by '" + first->second +
                                                     "' (ids are unique within a file)");
  }
  return {text, !inserted};
}

void EntryBuilder::Register(const ObjectPaths& paths, SceneObject& object, const ProblemSite& site, bool duplicateId) {
  for (size_t i = 0; i < paths.size(); ++i) {
    // The first object to take a path keeps it, so references to that path go to the first one.
    auto [existing, inserted] = paths[i].Scope->Objects.emplace(paths[i].Path, &object);
    // Besides a duplicate id (reported already), a child that an entry adds to a placed template
    // can take the path of one of the template's objects.
    if (!inserted && !(i == 0 && duplicateId)) {
      _session.AddProblem(site, "id path '" + paths[i].Path + "' of " + paths[i].Scope->File +
                                    " names two objects (a child added to a placed template uses an id of the template)");
    }
  }
}

// Needs an object entry, which Build has checked. Unknown keys are reported and otherwise ignored.
void EntryBuilder::CheckKeys(const Value& entry, const std::vector<std::string>& allowed, const ProblemSite& site) {
  for (const auto& [key, value] : entry.AsObject()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    _session.AddProblem({site.File, site.ObjectPath, key},
                        "unknown key" + DidYouMean(key, allowed) + "; an entry takes " + JoinNames(allowed));
  }
}

SceneObject* EntryBuilder::BuildObject(const Value& entry, SceneObject* parent, const ObjectPaths& paths,
                                       bool duplicateId) {
  IdScope& scope = *paths.front().Scope;
  const ProblemSite site{scope.File, paths.front().Path, ""};
  CheckKeys(entry, OBJECT_KEYS, site);
  const Value* id = entry.Find("id");
  // The id serves as the name until ReadCommon finds a "name" key.
  SceneObject* object = _session.CreateObject(id && id->IsString() ? id->AsString() : "Object", parent);
  Register(paths, *object, site, duplicateId);
  ReadCommon(entry, *object, site);
  if (const Value* components = entry.Find("components")) _components.ReadComponents(*components, *object, site, scope);
  BuildChildren(entry, *object, paths);
  return object;
}

SceneObject* EntryBuilder::BuildPlacedTemplate(const Value& entry, SceneObject* parent, const ObjectPaths& paths) {
  IdScope& scope = *paths.front().Scope;
  const ProblemSite site{scope.File, paths.front().Path, ""};
  const ProblemSite templateSite{scope.File, paths.front().Path, "template"};
  CheckKeys(entry, TEMPLATE_KEYS, site);
  // Build comes here only when the entry has this key, so the pointer is not null.
  const Value& templateValue = *entry.Find("template");
  // A value that is not a string and a path that normalizes to nothing both end up empty and share
  // one message.
  std::string file = templateValue.IsString() ? AssetPaths::Normalize(templateValue.AsString()) : std::string();
  if (file.empty()) {
    _session.AddProblem(templateSite, "expected the asset path of a template file (\"templates/door.json\"), got " +
                                          DescribeValue(templateValue));
    return nullptr;
  }
  auto& chain = _session.TemplateChain();
  // The chain holds only the templates being built around this entry, so placing one template
  // twice side by side is allowed. If a places b and b places a, the chain is a, b when a comes up
  // again, and it is refused.
  if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
    _session.AddProblem(templateSite, "template '" + file + "' places itself (" + JoinNames(chain) + ", " + file + ")");
    return nullptr;
  }
  // This result is still being walked while nested placements call ReadFile for other files, so it
  // has to stay valid across those reads.
  const SceneFile& source = _session.Loader().ReadFile(file);
  if (!source.IsReadable()) {
    std::error_code ec;
    // Tells a broken file, whose own problems are listed first, from one that is not there.
    bool exists = std::filesystem::exists(_session.Loader().AssetsRoot() / file, ec);
    if (exists) _session.AddProblems(source.Problems());
    _session.AddProblem(templateSite, exists ? "template '" + file + "' cannot be read (see its problems)"
                                             : "missing template '" + file + "' (no file at " +
                                                   (_session.Loader().AssetsRoot() / file).string() + ")");
    return nullptr;
  }
  _session.AddProblems(source.Problems());

  // The template's own ids live in a scope of their own; its root is also this entry's path in
  // every file around it.
  IdScope& templateScope = _session.NewScope(file);
  // Every placement opens a new scope, so two copies of a door do not clash over their ids. The
  // name stays on the chain only while the template's own entries are built; children added by
  // this entry belong to the surrounding file and may place the same template again.
  chain.push_back(file);
  SceneObject* root = Build(source.Root(), parent, {{&templateScope, ""}}, "[root]", &paths);
  chain.pop_back();
  if (!root) return nullptr;

  // Anything the entry gives replaces what the template says.
  ReadCommon(entry, *root, site);
  if (const Value* set = entry.Find("set")) {
    std::string rootPath;
    // The root is searched by pointer because its path here uses the id from the template file,
    // not the placing entry's: for "door1" placing a root "door", the overrides need "door".
    for (const auto& [path, object] : templateScope.Objects) {
      if (object == root) rootPath = path;
    }
    _components.ApplyOverrides(*set, *root, templateScope, rootPath, site, scope);
  }
  // These children get the placing entry's paths, without the template's scope, so their ids and
  // references count in the file that lists them.
  BuildChildren(entry, *root, paths);
  return root;
}

void EntryBuilder::BuildChildren(const Value& entry, SceneObject& parent, const ObjectPaths& paths) {
  const Value* children = entry.Find("children");
  if (!children) return;
  if (!children->IsArray()) {
    _session.AddProblem({paths.front().Scope->File, paths.front().Path, "children"}, "expected a list of object entries");
    return;
  }
  for (size_t i = 0; i < children->AsArray().size(); ++i) {
    Build(children->AsArray()[i], &parent, paths, IndexLabel(i), nullptr);
  }
}

// Runs twice on a placed template's root, first with the template's entry and then with the
// placing one. A key that is absent or invalid leaves the earlier value alone, which is what lets
// the second pass replace only what it gives.
void EntryBuilder::ReadCommon(const Value& entry, SceneObject& object, const ProblemSite& site) {
  auto at = [&site](const char* field) { return ProblemSite{site.File, site.ObjectPath, field}; };
  if (const Value* name = entry.Find("name")) {
    if (name->IsString() && !name->AsString().empty()) object.SetName(name->AsString());
    else _session.AddProblem(at("name"), "a name is a non-empty string, got " + DescribeValue(*name));
  }
  if (const Value* tag = entry.Find("tag")) {
    if (!tag->IsString()) {
      _session.AddProblem(at("tag"), "a tag is a string, got " + DescribeValue(*tag));
    } else if (!Layers::IsKnownTag(tag->AsString())) {
      _session.AddProblem(at("tag"), "unknown tag '" + tag->AsString() + "'" + DidYouMean(tag->AsString(), Layers::Tags()) +
                                         "; known tags: " + JoinNames(Layers::Tags()));
    } else {
      object.SetTag(tag->AsString());
    }
  }
  if (const Value* layer = entry.Find("layer")) {
    if (layer->IsString()) {
      int number = Layers::NameToLayer(layer->AsString());
      // A negative number means that no layer has this name.
      if (number >= 0) object.SetLayer(number);
      else _session.AddProblem(at("layer"), "unknown layer '" + layer->AsString() + "'" +
                                                DidYouMean(layer->AsString(), NamedLayers()) + "; named layers: " + JoinNames(NamedLayers()));
    } else if (layer->IsNumber() && layer->AsNumber() >= 0 && layer->AsNumber() < Layers::COUNT &&
               layer->AsNumber() == std::floor(layer->AsNumber())) {
      // The checks above let only whole numbers in range through, so the cast loses nothing: 3 is
      // taken, while 3.5 and -1 go to the message below.
      object.SetLayer(static_cast<int>(layer->AsNumber()));
    } else {
      _session.AddProblem(at("layer"), "a layer is a layer name or a whole number from 0 to 31, got " + DescribeValue(*layer));
    }
  }
  if (const Value* active = entry.Find("active")) {
    // Not live yet, so this only sets the flag.
    if (active->IsBool()) object.SetActive(active->AsBool());
    else _session.AddProblem(at("active"), "wrong value type: expected bool, got " + DescribeValue(*active));
  }
  if (const Value* transform = entry.Find("transform")) ReadTransform(*transform, object, site);
}

// Sets only the keys that are given, relative to the parent. A placed template with just a
// "position" keeps the rotation and scale from its file.
void EntryBuilder::ReadTransform(const Value& transform, SceneObject& object, const ProblemSite& site) {
  if (!transform.IsObject()) {
    _session.AddProblem({site.File, site.ObjectPath, "transform"},
                        "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
    return;
  }
  Transform& t = object.GetTransform();
  for (const auto& [key, value] : transform.AsObject()) {
    ProblemSite at{site.File, site.ObjectPath, "transform." + key};
    if (std::find(TRANSFORM_KEYS.begin(), TRANSFORM_KEYS.end(), key) == TRANSFORM_KEYS.end()) {
      _session.AddProblem(at, "unknown key" + DidYouMean(key, TRANSFORM_KEYS) + "; a transform takes position, rotation, scale");
      continue;
    }
    Vector3 v;
    if (!value.ToVector3(v)) {
      _session.AddProblem(at, "expected [x, y, z] (three numbers), got " + DescribeValue(value));
      continue;
    }
    // Unknown keys were skipped above, so the final branch can only be "scale".
    if (key == "position") t.SetLocalPosition(v);
    else if (key == "rotation") t.SetLocalRotation(math::Euler(v));  // Euler degrees
    else t.SetLocalScale(v);
  }
}

}  // namespace engine::internal
