#pragma once
// MessageHelper: the tip service of a scene — a panel with one line of text that shows a short
// localized hint for TimeShowHelper seconds. There is no queue: a new tip replaces the text at once,
// and every tip starts a show routine of its own, so the panel hides when the earliest running one
// ends. Reached through `instance`; one per scene, not kept across scene loads.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

class MessageHelper : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // The live instance of the current scene; null when there is none.
  static inline MessageHelper* instance = nullptr;

  void OnCreate() override;
  void OnDestroy() override;

  // Shows the tip of one key. A key equal to the one now in the panel is shown again without a new
  // lookup; without a text service nothing is shown.
  void ShowHelperText(const std::string& key);
  // The texts of the keys, each preceded by one space; nothing as soon as a key has no text (or
  // there is no text service). An empty list gives the empty string.
  std::optional<std::string> GetHelperText(const std::vector<std::string>& keys) const;
  // Shows a ready text; nothing or an empty text shows nothing.
  void SetAndShowHelperText(const std::optional<std::string>& txt);
  void GetAndShowHelperText(const std::vector<std::string>& keys);
  // The localized text of `key` ("Localized text not found" for a key the language file lacks), or
  // nothing when there is no text service.
  static std::optional<std::string> GetText(const std::string& key);

  // Designer-set: the tip panel, shown and hidden as a whole.
  engine::Ref<engine::SceneObject> PanelGO;
  // Designer-set: seconds a tip stays visible.
  float TimeShowHelper = 0.0f;
  // Designer-set: the panel's text element.
  engine::Ref<engine::Text> _textHelper;
  // The key of the text now in the panel when it was set by key; empty after a text set directly.
  std::string cashIdString;

 private:
  engine::Routine Show();
  void SetPanelText(const std::string& text);
};
