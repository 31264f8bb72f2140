/*
 * Reads designer callbacks from scene data, runs them and writes them back. Read stores method
 * names and arguments at once, but hands the context a callback that fills in the object,
 * component and method when the path is resolved. InvokeWith relies on those resolved handles, and
 * Remap redirects them when a template is copied.
 */
#include "engine/core/event_list.h"

#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace engine {

void EventList::InvokeWith(const Value& dynamicArg) const {
  // Copies: a callback may rebind this list.
  auto bindings = _bindings;
  for (const Binding& b : bindings) {
    if (b.component) {
      // A constant argument wins: with 3 bound, a dynamic value of 0.5 is ignored. A null `arg`
      // counts as none.
      if (b.method) b.method->invoke(*b.component, b.arg.IsNull() ? dynamicArg : b.arg);
    } else if (b.object) {
      if (b.methodName == "SetActive") b.object->SetActive(b.arg.AsBool());
    }
  }
  // Copied only after the bindings ran, so a listener added by a binding is still called in this
  // pass, while one added by a listener waits for the next.
  auto listeners = _listeners;
  for (const auto& listener : listeners) listener();
}

bool FieldCodec<EventList>::Read(EventList& out, const Value& v, FieldContext& ctx) {
  if (!v.IsArray()) return false;
  out.Bindings().clear();
  // Sized once up front, since the callbacks below keep pointers to the elements; growing the
  // vector before they have run would leave those dangling.
  out.Bindings().resize(v.AsArray().size());
  for (size_t i = 0; i < v.AsArray().size(); ++i) {
    const Value& entry = v.AsArray()[i];
    const Value* target = entry.Find("target");
    const Value* method = entry.Find("method");
    const Value* ref = target ? target->Find("ref") : nullptr;
    if (!ref || !ref->IsString() || !method || !method->IsString()) {
      ctx.Error("event " + std::to_string(i) + " needs \"target\": {\"ref\": ...} and \"method\"");
      // A faulty entry keeps its empty slot, which does nothing when invoked.
      continue;
    }
    std::string componentName;
    if (const Value* c = target->Find("component")) componentName = c->AsString();
    std::string methodName = method->AsString();
    Value arg;
    if (const Value* a = entry.Find("arg")) arg = *a;
    EventList::Binding* binding = &out.Bindings()[i];
    binding->methodName = methodName;
    binding->arg = arg;
    ctx.ResolveObject(ref->AsString(), [binding, componentName, methodName](SceneObject* object) -> std::string {
      binding->object = object;
      if (componentName.empty()) {
        if (methodName == "SetActive") return {};
        return "object method '" + methodName + "' does not exist (only SetActive; name a component for others)";
      }
      for (const auto& c : object->Components()) {
        const ComponentTypeInfo* info = c->GetTypeInfo();
        if (!info || !info->IsA(componentName)) continue;
        const MethodInfo* m = info->FindMethod(methodName);
        // The first component matching the name decides; later ones are not tried if it lacks the
        // method.
        if (!m) return "component " + componentName + " has no bindable method '" + methodName + "'";
        binding->component = c.get();
        binding->method = m;
        return {};
      }
      return "object '" + object->GetPath() + "' has no component " + componentName;
    });
  }
  return true;
}

Value FieldCodec<EventList>::Write(const EventList& v) {
  Value::Array out;
  for (const auto& b : v.Bindings()) {
    Value entry;
    Value target;
    target["ref"] = b.object ? Value(b.object->GetPath()) : Value();
    if (b.component) target["component"] = b.component->GetTypeName();
    entry["target"] = target;
    entry["method"] = b.methodName;
    if (!b.arg.IsNull()) entry["arg"] = b.arg;
    out.push_back(entry);
  }
  return Value(std::move(out));
}

void FieldCodec<EventList>::Remap(EventList& v, const RefRemap& remap) {
  for (auto& b : v.Bindings()) {
    FieldCodec<Ref<SceneObject>>::Remap(b.object, remap);
    if (b.component) {
      // Components outside the copied tree are not in the map, so such a binding keeps its target.
      auto it = remap.components.find(b.component.Get());
      if (it != remap.components.end()) b.component = it->second;
    }
  }
}

}  // namespace engine
