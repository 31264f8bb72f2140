#pragma once
// Generational slot storage behind the physics handles. Items live on the heap, so pointers to them
// (Bullet user pointers) stay valid while other slots come and go.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::internal {

inline constexpr uint32_t NO_SLOT = UINT32_MAX;

template <class T>
class SlotMap {
 public:
  struct Handle {
    uint32_t Index;
    uint32_t Generation;
  };

  Handle Insert(std::unique_ptr<T> item) {
    uint32_t index;
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      index = static_cast<uint32_t>(_slots.size());
      _slots.push_back({});
    }
    Slot& slot = _slots[index];
    slot.Item = std::move(item);
    ++_size;
    return {index, slot.Generation};
  }

  // The live item of a handle, or null when the handle is stale or null (generation 0).
  T* Find(uint32_t index, uint32_t generation) const {
    if (generation == 0 || index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[index];
    return slot.Generation == generation ? slot.Item.get() : nullptr;
  }
  // The live item in a slot, whatever its generation.
  T* At(uint32_t index) const { return index < _slots.size() ? _slots[index].Item.get() : nullptr; }
  uint32_t GenerationOf(uint32_t index) const { return index < _slots.size() ? _slots[index].Generation : 0; }

  // Frees the slot; its handles go stale. Returns the item so the caller controls when it dies.
  std::unique_ptr<T> Remove(uint32_t index) {
    if (index >= _slots.size() || !_slots[index].Item) return nullptr;
    Slot& slot = _slots[index];
    std::unique_ptr<T> item = std::move(slot.Item);
    // Generation 0 is the null handle, so a wrapped counter skips it.
    if (++slot.Generation == 0) slot.Generation = 1;
    _free.push_back(index);
    --_size;
    return item;
  }

  // Calls f(index, item) for every live item, in slot order. f must not insert or remove.
  template <class F>
  void ForEach(F&& f) const {
    for (uint32_t i = 0; i < _slots.size(); ++i) {
      if (_slots[i].Item) f(i, *_slots[i].Item);
    }
  }

  size_t Size() const { return _size; }

 private:
  struct Slot {
    std::unique_ptr<T> Item;
    uint32_t Generation = 1;
  };
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  size_t _size = 0;
};

}  // namespace engine::internal
