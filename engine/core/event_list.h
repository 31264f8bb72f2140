#pragma once
// EventList: designer-bound callbacks from a scene file, resolved when the scene loads:
//   [{"target": {"ref": "velka", "component": "Velka"}, "method": "AlarmPlayer"},
//    {"target": {"ref": "hall/lamp"}, "method": "SetActive", "arg": false}]
// A target without a component names the object itself (method "SetActive" with a bool).
// Code may add listeners at run time too. Invoking calls every binding whose target still lives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

struct MethodInfo;

class EventList {
 public:
  struct Binding {
    Ref<SceneObject> object;
    Ref<Component> component;  // empty for an object-level method
    const MethodInfo* method = nullptr;
    std::string methodName;
    Value arg;
  };

  void Invoke() const { InvokeWith(Value()); }
  // Bindings that name no constant argument receive `dynamicArg` (a slider's new value).
  void InvokeWith(const Value& dynamicArg) const;
  void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { _listeners.clear(); }

  std::vector<Binding>& Bindings() { return _bindings; }
  const std::vector<Binding>& Bindings() const { return _bindings; }
  size_t Count() const { return _bindings.size() + _listeners.size(); }

 private:
  std::vector<Binding> _bindings;
  std::vector<std::function<void()>> _listeners;
};

template <>
struct FieldCodec<EventList> {
  static const char* TypeName() { return "event list"; }
  static bool Read(EventList& out, const Value& v, FieldContext& ctx);
  static Value Write(const EventList& v);
  static void Remap(EventList& v, const RefRemap& remap);
};

}  // namespace engine
