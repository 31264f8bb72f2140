#pragma once
// ComponentReader: creates the components an entry lists and reads their designer fields, and
// applies a placed template's field overrides ("set").
#include <string>

#include "engine/core/value.h"
#include "engine/scene/internal/build_session.h"

namespace engine {
struct ComponentTypeInfo;
}

namespace engine::internal {

class ComponentReader {
 public:
  explicit ComponentReader(BuildSession& session) : _session(session) {}

  // "components": [{"type": "Door", "isNeedkey": true}, ...] onto object. `scope` is where
  // references written in these fields resolve.
  void ReadComponents(const Value& list, SceneObject& object, const ProblemSite& site, IdScope& scope);

  // "set": {"Door": {"isNeedkey": true}, "hinge/Light": {"range": 4}} onto a placed template:
  // a key is a component type on the template's root, or an id path below the root, '/', and a
  // type. `templateScope`/`rootPath` locate the template's objects; references in the values
  // resolve in `scope`, the file the overrides are written in.
  void ApplyOverrides(const Value& set, SceneObject& root, const IdScope& templateScope, const std::string& rootPath,
                      const ProblemSite& site, IdScope& scope);

 private:
  void ReadComponent(const Value& entry, SceneObject& object, const ProblemSite& site, IdScope& scope);
  // Reads one designer field; site.Field names it in problems ("Door.isNeedkey"). overriding:
  // the field was read before (a template's value), so what that read queued is dropped.
  void ReadField(Component& component, const ComponentTypeInfo& info, const std::string& field, const Value& value,
                 ProblemSite site, IdScope& scope, bool overriding);

  BuildSession& _session;
};

// "wrong value type" detail: the value as the designer wrote it, shortened.
std::string DescribeValue(const Value& value);

}  // namespace engine::internal
