#pragma once
// Action<Args...>: a list of callbacks that code subscribes to and raises. A subscriber is
// identified by its object and member, so it can unsubscribe itself — also while the action is
// being raised: a raise calls every subscriber present at that moment, in subscription order.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Action {
 public:
  // Subscribes a member function of an object; subscribing the same pair twice adds it twice.
  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    Add(object, MemberKey(method), [object, method](Args... args) { (object->*method)(args...); });
  }
  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    Remove(object, MemberKey(method));
  }
  // A free callback, identified by the owner pointer and a caller-chosen key.
  void Subscribe(const void* owner, uintptr_t key, std::function<void(Args...)> callback) {
    Add(owner, key, std::move(callback));
  }
  void Unsubscribe(const void* owner, uintptr_t key) { Remove(owner, key); }
  // Removes every subscription of an owner (a subscriber being destroyed).
  void UnsubscribeAll(const void* owner) {
    for (auto& s : _subscribers) {
      if (s->owner == owner) s->removed = true;
    }
    Prune();
  }

  void Raise(Args... args) {
    // The copy keeps the list that was present at the raise; removals during it still apply to
    // later raises, and a removed entry that has not run yet still runs this time.
    auto snapshot = _subscribers;
    for (auto& s : snapshot) s->callback(args...);
  }
  void operator()(Args... args) { Raise(args...); }

  size_t Count() const { return _subscribers.size(); }
  bool Empty() const { return _subscribers.empty(); }
  void Clear() { _subscribers.clear(); }

 private:
  struct Subscriber {
    const void* owner;
    uintptr_t key;
    std::function<void(Args...)> callback;
    bool removed = false;
  };

  template <class M>
  static uintptr_t MemberKey(M method) {
    // Member pointers are not hashable; their bytes identify them within one process.
    uintptr_t key = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&method);
    for (size_t i = 0; i < sizeof(M); ++i) key = key * 131 + bytes[i];
    return key;
  }
  void Add(const void* owner, uintptr_t key, std::function<void(Args...)> callback) {
    _subscribers.push_back(std::make_shared<Subscriber>(Subscriber{owner, key, std::move(callback)}));
  }
  void Remove(const void* owner, uintptr_t key) {
    // Removes the last matching subscription, as a delegate removal does.
    for (auto it = _subscribers.rbegin(); it != _subscribers.rend(); ++it) {
      if ((*it)->owner == owner && (*it)->key == key) {
        _subscribers.erase(std::next(it).base());
        return;
      }
    }
  }
  void Prune() {
    _subscribers.erase(std::remove_if(_subscribers.begin(), _subscribers.end(), [](const auto& s) { return s->removed; }),
                       _subscribers.end());
  }

  std::vector<std::shared_ptr<Subscriber>> _subscribers;
};

}  // namespace engine
