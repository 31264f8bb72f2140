#pragma once
// EntryBuilder: turns object entries of a scene or template file into scene objects.
//   {"id": "lamp", "name": "Lamp", "tag": "Untagged", "layer": "Default", "active": true,
//    "transform": {"position": [0, 2, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [...], "children": [...]}
//   {"template": "templates/door.json", "id": "door_kitchen", "name": "KitchenDoor",
//    "transform": {...}, "set": {"Door": {"isNeedkey": true}}, "children": [...]}
// A placed template is built from its file in place: its objects are addressed below the
// entry's id ("door_kitchen/hinge") from the file that places it, while references inside the
// template resolve within the template file.
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/internal/build_session.h"
#include "engine/scene/internal/component_reader.h"

namespace engine::internal {

// An object's id path within one file.
struct ScopedPath {
  IdScope* Scope;
  std::string Path;
};
// [0]: in the file the entry is written in; then in each file that places that file as a template.
using ObjectPaths = std::vector<ScopedPath>;

class EntryBuilder {
 public:
  explicit EntryBuilder(BuildSession& session) : _session(session), _components(session) {}

  // The "objects" list of a scene file, as roots.
  void BuildRoots(const Value& list, IdScope& scope, const std::string& file);
  // A template file's single root entry, as a root.
  SceneObject* BuildTemplateFile(const Value& entry, IdScope& scope);

 private:
  // parentPaths: the parent's paths (empty strings for a file root). ownAliases replaces the
  // entry's paths in the enclosing files: a template's root takes the placing entry's id there.
  SceneObject* Build(const Value& entry, SceneObject* parent, const ObjectPaths& parentPaths,
                     const std::string& fallbackId, const ObjectPaths* ownAliases);
  SceneObject* BuildObject(const Value& entry, SceneObject* parent, const ObjectPaths& paths, bool duplicateId);
  SceneObject* BuildPlacedTemplate(const Value& entry, SceneObject* parent, const ObjectPaths& paths);
  void BuildChildren(const Value& entry, SceneObject& parent, const ObjectPaths& paths);

  struct EntryId {
    std::string Text;        // empty (problem reported) when unusable
    bool Duplicate = false;  // already used in the file (reported)
  };
  // The entry's id, checked and recorded in its file.
  EntryId ReadId(const Value& entry, IdScope& scope, const ProblemSite& site, const std::string& parentPath);
  void Register(const ObjectPaths& paths, SceneObject& object, const ProblemSite& site, bool duplicateId);
  void CheckKeys(const Value& entry, const std::vector<std::string>& allowed, const ProblemSite& site);
  // name, tag, layer, active and transform: the parts both kinds of entry may give.
  void ReadCommon(const Value& entry, SceneObject& object, const ProblemSite& site);
  void ReadTransform(const Value& transform, SceneObject& object, const ProblemSite& site);

  BuildSession& _session;
  ComponentReader _components;
};

ObjectPaths ChildPaths(const ObjectPaths& parent, const std::string& id);

}  // namespace engine::internal
