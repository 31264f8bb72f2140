/*
 * Fills the product name into a Text once, when the component starts; text set later is left as it
 * is.
 */
#include "ads/replaser_name_policy.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"
#include "engine/ui/graphic.h"

void ReplaserNamePolicy::Register(engine::ComponentRegistry& registry) {
  registry.Add<ReplaserNamePolicy>("ReplaserNamePolicy");
}

std::string ReplaserNamePolicy::ReplaceName(std::string_view text, std::string_view name) {
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  // from marks the first character not yet copied. In "Hi NAMEAPP!" the marker is found at 3, "Hi
  // " and the name are appended, from becomes 10, and the last append adds "!".
  for (size_t at = text.find(TemporyName); at != std::string_view::npos; at = text.find(TemporyName, from)) {
    result.append(text.substr(from, at - from));
    result.append(name);
    from = at + TemporyName.size();
  }
  result.append(text.substr(from));
  return result;
}

void ReplaserNamePolicy::OnStart() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) {
    engine::LogWarning("ReplaserNamePolicy at '" + GetSceneObject().GetPath() + "' has no Text on its object");
    return;
  }
  text->text = ReplaceName(text->text, engine::Application::ProductName());
}
