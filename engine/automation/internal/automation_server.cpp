/*
 * Runs automation commands against the live scenes. A text line is parsed into a Value, its "cmd"
 * is looked up in the command map, and the handler's CommandResult becomes the answer object that
 * is turned back into text. Built-in commands enter the map through the same RegisterCommand that
 * other modules use. The object commands share one route: a path leads to a scene object, a type
 * name to one of its components, and the type info to a field or method. Failures travel as
 * message strings up to the answer.
 */
#include "engine/automation/automation_server.h"

#include <functional>

#include "engine/automation/json_line.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/math.h"

namespace engine {
namespace {

// Field values set by a tool resolve references at once, by object path.
class ImmediateContext : public FieldContext {
 public:
  // Lives only for the duration of one Set call, so holding the server by reference is enough.
  explicit ImmediateContext(const AutomationServer& server) : _server(server) {}
  // The assign callback reports its own problem as text, and an empty string means the reference
  // was accepted.
  void ResolveObject(const std::string& path, std::function<std::string(SceneObject*)> assign) override {
    SceneObject* object = _server.FindPath(path);
    if (!object) {
      Error("no object at '" + path + "'");
      return;
    }
    std::string problem = assign(object);
    if (!problem.empty()) Error(problem);
  }
  SceneObject* LoadTemplate(const std::string& path) override {
    Error("templates cannot be assigned by a tool ('" + path + "')");
    return nullptr;
  }
  std::string ResolveAssetPath(const std::string& path) override { return path; }
  // Collects messages instead of stopping at the first: two bad references give "first; second".
  // Set turns a non-empty text into a failed command.
  void Error(const std::string& message) override {
    if (!error.empty()) error += "; ";
    error += message;
  }
  std::string error;

 private:
  const AutomationServer& _server;
};

// A missing member and one that is not a string both give an empty string, so callers test only
// for empty.
std::string StringField(const Value& request, const char* name) {
  const Value* v = request.Find(name);
  return v && v->IsString() ? v->AsString() : std::string();
}

// Returns the first match in component order and skips components pending destruction. A component
// without type info never matches, so callers may use GetTypeInfo() on the result without a null
// check.
Component* FindComponent(SceneObject& object, const std::string& typeName) {
  for (const auto& c : object.Components()) {
    if (c->IsPendingDestroy()) continue;
    const ComponentTypeInfo* info = c->GetTypeInfo();
    if (info && info->IsA(typeName)) return c.get();
  }
  return nullptr;
}

// Walks depth first, a parent before its children. An object is listed once even if several of its
// components match, and inactive objects are not filtered out.
void CollectCarriers(SceneObject& object, const std::string& typeName, Value::Array& out) {
  if (FindComponent(object, typeName)) out.push_back(Value(object.GetPath()));
  for (Transform* child : object.GetTransform().Children()) CollectCarriers(child->GetSceneObject(), typeName, out);
}

}  // namespace

// The handlers capture this, so the server must stay at the same address for as long as commands
// can arrive.
AutomationServer::AutomationServer(Engine& engine) : _engine(engine) {
  RegisterCommand("find", [this](const Value& r) { return Find(r); });
  RegisterCommand("get", [this](const Value& r) { return Get(r); });
  RegisterCommand("set", [this](const Value& r) { return Set(r); });
  RegisterCommand("call", [this](const Value& r) { return Call(r); });
  RegisterCommand("teleport", [this](const Value& r) { return Teleport(r); });
  RegisterCommand("log", [](const Value&) {
    Value::Array lines;
    for (auto& line : DrainLogBuffer()) lines.push_back(Value(line));
    Value body;
    body["lines"] = Value(std::move(lines));
    return CommandResult::Ok(body);
  });
  // Only raises the flag, so this command still gets its answer; whoever drives the loop has to
  // poll QuitRequested().
  RegisterCommand("quit", [this](const Value&) {
    _quit = true;
    return CommandResult::Ok();
  });
}

// Registering a name again replaces the earlier handler, built-in commands included.
void AutomationServer::RegisterCommand(const std::string& name, Handler handler) { _commands[name] = std::move(handler); }

std::string AutomationServer::Handle(const std::string& line) {
  Value request;
  std::string error;
  if (!ParseJsonLine(line, request, error)) {
    Value answer;
    answer["ok"] = false;
    answer["error"] = error;
    return ToJsonLine(answer);
  }
  return ToJsonLine(HandleValue(request));
}

// Every outcome is an object with "ok". A request without a usable "cmd" or with an unregistered
// one is answered here and reaches no handler.
Value AutomationServer::HandleValue(const Value& request) {
  Value answer;
  std::string command = StringField(request, "cmd");
  if (!request.IsObject() || command.empty()) {
    answer["ok"] = false;
    answer["error"] = "malformed command: expected an object with \"cmd\"";
    return answer;
  }
  auto it = _commands.find(command);
  if (it == _commands.end()) {
    answer["ok"] = false;
    answer["error"] = "not available: " + command;
    return answer;
  }
  CommandResult result = it->second(request);
  if (!result.ok) {
    answer["ok"] = false;
    answer["error"] = result.error;
    return answer;
  }
  if (result.body.IsObject()) answer = result.body;
  // Set after the body is copied, so a body with its own "ok" member cannot change the outcome.
  answer["ok"] = true;
  return answer;
}

// The active scene wins when both scenes hold an object at the same path.
SceneObject* AutomationServer::FindPath(const std::string& path) const {
  if (path.empty()) return nullptr;
  if (SceneObject* o = _engine.ActiveScene().FindByPath(path)) return o;
  return _engine.PersistentScene().FindByPath(path);
}

// Has two modes: "component" alone lists the paths of all carriers in both scenes, while a request
// with "path" describes that one object and ignores "component".
CommandResult AutomationServer::Find(const Value& request) {
  std::string component = StringField(request, "component");
  if (!component.empty() && !request.Find("path")) {
    // Tells a mistyped type name from a registered type that no object carries, which succeeds
    // with an empty list.
    if (!ComponentRegistry::Instance().Find(component)) return CommandResult::Fail("unknown component type '" + component + "'");
    Value::Array paths;
    for (Scene* scene : {&_engine.ActiveScene(), &_engine.PersistentScene()}) {
      for (SceneObject* root : scene->Roots()) CollectCarriers(*root, component, paths);
    }
    Value body;
    body["paths"] = Value(std::move(paths));
    return CommandResult::Ok(body);
  }
  std::string path = StringField(request, "path");
  if (path.empty()) return CommandResult::Fail("find needs \"path\" or \"component\"");
  Value body;
  SceneObject* object = FindPath(path);
  // A missing object is a successful answer with "exists" false, so a caller can wait for an
  // object to appear without handling errors.
  body["exists"] = object != nullptr;
  if (!object) return CommandResult::Ok(body);
  body["active"] = object->ActiveInHierarchy();
  body["activeSelf"] = object->ActiveSelf();
  body["position"] = Value(object->GetTransform().Position());
  body["rotation"] = Value(object->GetTransform().EulerAngles());
  Value::Array components;
  for (const auto& c : object->Components()) {
    if (!c->GetTypeName().empty()) components.push_back(Value(c->GetTypeName()));
  }
  body["components"] = Value(std::move(components));
  return CommandResult::Ok(body);
}

namespace {
// Either error is set, or component and field are both non-null; Get and Set rely on this after
// testing error alone.
struct FieldTarget {
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  std::string error;
};

FieldTarget ResolveField(const AutomationServer& server, const Value& request) {
  FieldTarget t;
  std::string path = StringField(request, "path");
  std::string typeName = StringField(request, "component");
  std::string fieldName = StringField(request, "field");
  SceneObject* object = server.FindPath(path);
  if (!object) {
    t.error = "no object at '" + path + "'";
    return t;
  }
  t.component = FindComponent(*object, typeName);
  if (!t.component) {
    t.error = "object '" + path + "' has no component " + typeName;
    return t;
  }
  t.field = t.component->GetTypeInfo()->FindField(fieldName);
  if (!t.field) t.error = "component " + typeName + " has no field '" + fieldName + "'";
  return t;
}
}  // namespace

CommandResult AutomationServer::Get(const Value& request) {
  FieldTarget t = ResolveField(*this, request);
  if (!t.error.empty()) return CommandResult::Fail(t.error);
  Value body;
  // The accessors are named from the side of the stored value: write produces a Value from the
  // component, read takes one into it. A field without write answers null.
  body["value"] = t.field->write ? t.field->write(*t.component) : Value();
  return CommandResult::Ok(body);
}

CommandResult AutomationServer::Set(const Value& request) {
  FieldTarget t = ResolveField(*this, request);
  if (!t.error.empty()) return CommandResult::Fail(t.error);
  const Value* value = request.Find("value");
  if (!value) return CommandResult::Fail("set needs \"value\"");
  if (!t.field->read) return CommandResult::Fail("field '" + t.field->name + "' is read-only");
  ImmediateContext ctx(*this);
  // A false return means the value has the wrong type. Reference problems arrive through ctx
  // instead and are checked separately below.
  if (!t.field->read(*t.component, *value, ctx)) {
    return CommandResult::Fail("wrong value type for '" + t.field->name + "': expected " + t.field->typeName);
  }
  if (!ctx.error.empty()) return CommandResult::Fail(ctx.error);
  return CommandResult::Ok();
}

CommandResult AutomationServer::Call(const Value& request) {
  std::string path = StringField(request, "path");
  std::string typeName = StringField(request, "component");
  std::string methodName = StringField(request, "method");
  SceneObject* object = FindPath(path);
  if (!object) return CommandResult::Fail("no object at '" + path + "'");
  Component* component = FindComponent(*object, typeName);
  if (!component) return CommandResult::Fail("object '" + path + "' has no component " + typeName);
  const MethodInfo* method = component->GetTypeInfo()->FindMethod(methodName);
  if (!method) return CommandResult::Fail("component " + typeName + " has no bindable method '" + methodName + "'");
  // At most one argument is passed on: "args" of [5] and plain 5 both give 5, [1, 2] gives 1, and
  // an empty array or no "args" leaves it null.
  Value arg;
  if (const Value* args = request.Find("args")) {
    if (args->IsArray() && !args->AsArray().empty()) arg = args->AsArray()[0];
    else if (!args->IsArray()) arg = *args;
  }
  // An explicit null counts as a missing argument too.
  if (method->arg != MethodArg::None && arg.IsNull()) {
    return CommandResult::Fail("method '" + methodName + "' takes one argument");
  }
  method->invoke(*component, arg);
  return CommandResult::Ok();
}

CommandResult AutomationServer::Teleport(const Value& request) {
  std::string path = StringField(request, "path");
  SceneObject* object = FindPath(path);
  if (!object) return CommandResult::Fail("no object at '" + path + "'");
  Vector3 position;
  const Value* p = request.Find("position");
  if (!p || !p->ToVector3(position)) return CommandResult::Fail("teleport needs \"position\": [x, y, z]");
  Quaternion rotation;
  // Stays null when the request has no "rotation", which tells the hook and the fallback to leave
  // the orientation alone.
  const Quaternion* rotationPtr = nullptr;
  Vector3 euler;
  if (const Value* r = request.Find("rotation")) {
    // Checked before anything moves, so a bad rotation leaves the object where it was.
    if (!r->ToVector3(euler)) return CommandResult::Fail("\"rotation\" must be [x, y, z] degrees");
    rotation = math::Euler(euler);
    rotationPtr = &rotation;
  }
  // An installed hook does the whole move; the transform is set directly only when there is none.
  if (_teleport) {
    _teleport(*object, position, rotationPtr);
  } else {
    object->GetTransform().SetPosition(position);
    if (rotationPtr) object->GetTransform().SetRotation(*rotationPtr);
  }
  return CommandResult::Ok();
}

}  // namespace engine
