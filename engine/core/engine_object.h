#pragma once
// The base of everything a weak handle can point at: scene objects and their components.
// Each carries a process-unique instance identifier and a life token that handles watch.
#include <memory>

namespace engine {

using InstanceId = int;

// Shared between an object and the handles to it; `alive` turns false when the object is freed.
struct LifeToken {
  bool alive = true;
};

class EngineObject {
 public:
  EngineObject();
  virtual ~EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  // Process-unique and never reused, also across scene loads.
  InstanceId GetInstanceID() const { return _instanceId; }
  const std::shared_ptr<LifeToken>& GetLifeToken() const { return _lifeToken; }

 private:
  InstanceId _instanceId;
  std::shared_ptr<LifeToken> _lifeToken;
};

}  // namespace engine
