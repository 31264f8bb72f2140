/*
 * Turns the component entries of an object into attached components and fills their fields from
 * the file. ReadComponents goes entry by entry through ReadComponent, which creates the component
 * and passes each key except "type" to ReadField. ApplyOverrides finds components that a template
 * has already built and sends its values through the same ReadField, with overriding set.
 * ReadField decides whether a field may be set from a file and brackets the registered read
 * function with the session's BeginField and EndField. A problem skips only the entry, key or
 * field it concerns.
 */
#include "engine/scene/internal/component_reader.h"

#include <cstdio>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene_object.h"
#include "engine/scene/internal/name_suggestion.h"

namespace engine::internal {
namespace {

// Key of a component entry that is not a field: behaviours may start disabled. A type that
// registers its own "enabled" field reads it as that field instead.
constexpr const char* ENABLED_KEY = "enabled";

std::vector<std::string> RegisteredTypeNames() {
  std::vector<std::string> names;
  for (const ComponentTypeInfo* info : ComponentRegistry::Instance().All()) names.push_back(info->name);
  return names;
}

std::vector<std::string> DesignerFieldNames(const ComponentTypeInfo& info) {
  std::vector<std::string> names;
  for (const FieldInfo& field : info.fields) {
    if (field.designer) names.push_back(field.name);
  }
  return names;
}

// Returns the first match in component order, so of two components of the same type only the first
// can be reached by an override. IsA does the matching, so the component's own type may differ
// from the name asked for.
Component* FindComponentOfType(const SceneObject& object, const std::string& typeName) {
  for (const auto& component : object.Components()) {
    const ComponentTypeInfo* info = component->GetTypeInfo();
    if (info && info->IsA(typeName)) return component.get();
  }
  return nullptr;
}

}  // namespace

std::string DescribeValue(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return value.AsBool() ? "true" : "false";
    case Value::Kind::Number: {
      char text[32];
      // Nine significant digits show 0.1 as 0.1, and even a long result such as -1.23456789e-308
      // takes 16 characters, well within the buffer.
      std::snprintf(text, sizeof text, "%.9g", value.AsNumber());
      return text;
    }
    case Value::Kind::String: {
      const std::string& s = value.AsString();
      // Forty bytes are shown whole; from 41 on the text is cut to 40 and "..." is added.
      return "\"" + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + "\"";
    }
    case Value::Kind::Array: return "a list of " + std::to_string(value.AsArray().size());
    case Value::Kind::Object: return "an object";
  }
  return "a value";
}

void ComponentReader::ReadComponents(const Value& list, SceneObject& object, const ProblemSite& site, IdScope& scope) {
  if (!list.IsArray()) {
    _session.AddProblem({site.File, site.ObjectPath, "components"},
                        "expected a list of components: [{\"type\": \"Name\", ...}]");
    return;
  }
  // The index goes into the site because an entry may lack a usable type to name it by; the third
  // entry is reported as "components[2]".
  for (size_t i = 0; i < list.AsArray().size(); ++i) {
    ProblemSite entrySite{site.File, site.ObjectPath, "components[" + std::to_string(i) + "]"};
    ReadComponent(list.AsArray()[i], object, entrySite, scope);
  }
}

void ComponentReader::ReadComponent(const Value& entry, SceneObject& object, const ProblemSite& site, IdScope& scope) {
  const Value* type = entry.Find("type");
  if (!type || !type->IsString() || type->AsString().empty()) {
    _session.AddProblem(site, "a component needs \"type\": \"TypeName\"");
    return;
  }
  const std::string& typeName = type->AsString();
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(typeName);
  if (!info) {
    _session.AddProblem(site, "unknown component type '" + typeName + "'" + DidYouMean(typeName, RegisteredTypeNames()) +
                                  "; is its folder's register function called?");
    return;
  }
  if (!info->create) {
    _session.AddProblem(site, "component type '" + typeName + "' cannot be created from a file (it is abstract)");
    return;
  }
  // Attached before its fields are read, so a bad field leaves the component on the object with
  // the fields that did read, and later problems can still be found.
  Component* component = object.AttachComponent(info->create());
  for (const auto& [key, value] : entry.AsObject()) {
    if (key == "type") continue;
    ProblemSite fieldSite{site.File, site.ObjectPath, typeName + "." + key};
    ReadField(*component, *info, key, value, fieldSite, scope, false);
  }
}

void ComponentReader::ReadField(Component& component, const ComponentTypeInfo& info, const std::string& field,
                                const Value& value, ProblemSite site, IdScope& scope, bool overriding) {
  const FieldInfo* fieldInfo = info.FindField(field);
  if (!fieldInfo && field == ENABLED_KEY) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) _session.AddProblem(site, info.name + " has no enabled flag (it is not a behaviour)");
    else if (!value.IsBool()) _session.AddProblem(site, "wrong value type: expected bool, got " + DescribeValue(value));
    else behaviour->SetEnabled(value.AsBool());  // not live yet, so no hook runs
    return;
  }
  // Two cases share this exit: a registered field without a read function exists only for run
  // time, while a null fieldInfo is an unknown name. Suggestions are drawn from designer fields
  // alone, so a name that would be refused next is not offered.
  if (!fieldInfo || !fieldInfo->read) {
    if (fieldInfo) {
      _session.AddProblem(site, "'" + field + "' of " + info.name + " is computed at run time and cannot be set in a file");
    } else {
      _session.AddProblem(site, "unknown field '" + field + "' of " + info.name + DidYouMean(field, DesignerFieldNames(info)));
    }
    return;
  }
  if (!fieldInfo->designer) {
    _session.AddProblem(site, "'" + field + "' of " + info.name + " is run-time state, not a designer field; it cannot be set in a file");
    return;
  }
  // Has to come before the read, which queues its new references under this same component and
  // field name.
  if (overriding) _session.CancelReferences(&component, field);
  _session.BeginField(site, &scope, &component, field);
  // The read function calls back into the session for references, templates and assets, and those
  // calls report their own problems at this site. A false result is reported separately, as a
  // value of the wrong type.
  bool ok = fieldInfo->read(component, value, _session);
  _session.EndField();
  if (!ok) {
    _session.AddProblem(site, "wrong value type: expected " + fieldInfo->typeName + ", got " + DescribeValue(value));
  }
}

void ComponentReader::ApplyOverrides(const Value& set, SceneObject& root, const IdScope& templateScope,
                                     const std::string& rootPath, const ProblemSite& site, IdScope& scope) {
  if (!set.IsObject()) {
    _session.AddProblem({site.File, site.ObjectPath, "set"},
                        "expected {\"TypeName\": {\"field\": value, ...}, ...}");
    return;
  }
  for (const auto& [key, fields] : set.AsObject()) {
    ProblemSite keySite{site.File, site.ObjectPath, "set." + key};
    // Splits at the last slash: "hinge/Light" gives type "Light" and path "hinge", and "a/b/Light"
    // gives path "a/b". A key without a slash leaves the path empty and targets the template's
    // root.
    size_t slash = key.rfind('/');
    std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
    std::string below = slash == std::string::npos ? std::string() : key.substr(0, slash);
    SceneObject* target = &root;
    if (!below.empty()) {
      // The scope holds paths from the template file's root, so with rootPath "door" the key
      // "hinge/Light" looks up "door/hinge".
      auto found = templateScope.Objects.find(rootPath + "/" + below);
      if (found == templateScope.Objects.end()) {
        _session.AddProblem(keySite, "the template has no object '" + below + "' below its root (" + templateScope.File + ")");
        continue;
      }
      target = found->second;
    }
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(typeName);
    if (!info) {
      _session.AddProblem(keySite, "unknown component type '" + typeName + "'" + DidYouMean(typeName, RegisteredTypeNames()));
      continue;
    }
    Component* component = FindComponentOfType(*target, typeName);
    if (!component) {
      _session.AddProblem(keySite, "the template's object '" + (below.empty() ? rootPath : rootPath + "/" + below) +
                                       "' has no " + typeName + " component to set (" + templateScope.File + ")");
      continue;
    }
    if (!fields.IsObject()) {
      _session.AddProblem(keySite, "expected {\"field\": value, ...}");
      continue;
    }
    // Fields are looked up in the type of the component found, which can have fields that the type
    // named in the key lacks.
    const ComponentTypeInfo& actual = component->GetTypeInfo() ? *component->GetTypeInfo() : *info;
    for (const auto& [field, value] : fields.AsObject()) {
      ReadField(*component, actual, field, value, {site.File, site.ObjectPath, "set." + key + "." + field}, scope,
                true);
    }
  }
}

}  // namespace engine::internal
