#pragma once
// Disposal of objects a load built but will not keep (a file with problems, a check).
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::internal {

// Takes the never-live trees out of their scene at once and destroys them at the engine's next
// destruction flush. They are moved below one holder object per engine and destroyed from
// there: the engine frees a queued object that is still a root a second time when the engine
// itself is torn down before that flush, but skips objects whose ancestor it frees.
void DiscardBuiltObjects(Engine& engine, const std::vector<SceneObject*>& roots);

}  // namespace engine::internal
