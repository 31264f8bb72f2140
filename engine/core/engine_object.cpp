/*
 * Hands each new object the next number from one atomic counter and marks its token dead on
 * destruction.
 */
#include "engine/core/engine_object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<InstanceId> g_nextInstanceId{1};
}

EngineObject::EngineObject() : _instanceId(g_nextInstanceId.fetch_add(1)), _lifeToken(std::make_shared<LifeToken>()) {}

EngineObject::~EngineObject() { _lifeToken->alive = false; }

}  // namespace engine
