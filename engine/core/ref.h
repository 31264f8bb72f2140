#pragma once
// Ref<T>: a weak handle to a scene object, a component or an interface a component implements.
// It reads as empty once the target has been freed (at the end of the frame of its destruction);
// until then the target stays fully usable. Two handles to the same target compare equal.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/engine_object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _target(other.Raw()), _token(other.Token()) {}

  void Reset(T* target = nullptr) {
    _target = target;
    _token.reset();
    if (target) {
      const EngineObject* object = AsEngineObject(target);
      if (object) _token = object->GetLifeToken();
      else _target = nullptr;
    }
  }

  T* Get() const { return (_target && _token && _token->alive) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity comparison: an empty handle equals nullptr, two handles equal when they name the same target.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  // Raw pointer and token without the liveness test, for conversions between handle types.
  T* Raw() const { return _target; }
  const std::shared_ptr<LifeToken>& Token() const { return _token; }

 private:
  static const EngineObject* AsEngineObject(T* target) {
    if constexpr (std::is_base_of_v<EngineObject, T>) {
      return static_cast<const EngineObject*>(target);
    } else {
      return dynamic_cast<const EngineObject*>(target);
    }
  }

  T* _target = nullptr;
  std::shared_ptr<LifeToken> _token;
};

// Handle to a target whose static type is only known at run time.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace engine
