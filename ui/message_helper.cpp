/*
 * Puts a tip into a panel and hides the panel again after a delay. Tips come by key, looked up
 * through GetText, or as ready text, which GetHelperText can join from several keys. Both ways
 * share the panel and start a Show routine, and cashIdString lets a repeated key skip the lookup.
 */
#include "ui/message_helper.h"

#include "engine/core/engine.h"
#include "localization/localization_manager.h"

void MessageHelper::Register(engine::ComponentRegistry& registry) {
  registry.Add<MessageHelper>("MessageHelper")
      .Field("PanelGO", &MessageHelper::PanelGO)
      .Field("TimeShowHelper", &MessageHelper::TimeShowHelper)
      .Field("_textHelper", &MessageHelper::_textHelper)
      .State("cashIdString", &MessageHelper::cashIdString)
      .Method("ShowHelperText", &MessageHelper::ShowHelperText)
      .Method("SetAndShowHelperText", &MessageHelper::SetAndShowHelperText);
}

void MessageHelper::OnCreate() {
  // A second helper destroys its whole scene object and leaves the first one in place; the
  // comparison in OnDestroy keeps the duplicate's end from clearing the pointer.
  if (instance && instance != this) {
    GetSceneObject().GetEngine().Destroy(&GetSceneObject());
    return;
  }
  instance = this;
}

void MessageHelper::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MessageHelper::ShowHelperText(const std::string& key) {
  if (key != cashIdString) {
    std::optional<std::string> text = GetText(key);
    if (!text) return;
    SetPanelText(*text);
    cashIdString = key;
  }
  StartRoutine(Show());
}

std::optional<std::string> MessageHelper::GetHelperText(const std::vector<std::string>& keys) const {
  std::string result;
  for (const std::string& key : keys) {
    std::optional<std::string> text = GetText(key);
    if (!text || text->empty()) return std::nullopt;
    result += " " + *text;
  }
  return result;
}

void MessageHelper::SetAndShowHelperText(const std::optional<std::string>& txt) {
  if (!txt || txt->empty()) return;
  SetPanelText(*txt);
  // Otherwise the previous key, requested again, would count as already in the panel and show this
  // text instead.
  cashIdString.clear();
  StartRoutine(Show());
}

void MessageHelper::GetAndShowHelperText(const std::vector<std::string>& keys) {
  SetAndShowHelperText(GetHelperText(keys));
}

std::optional<std::string> MessageHelper::GetText(const std::string& key) {
  if (!LocalizationManager::instance) return std::nullopt;
  return LocalizationManager::instance->GetLocalizedValue(key);
}

void MessageHelper::SetPanelText(const std::string& text) {
  if (_textHelper) _textHelper->text = text;
}

// With TimeShowHelper 3 and tips at 0 s and 2 s, the first routine hides the panel at 3 s.
engine::Routine MessageHelper::Show() {
  if (PanelGO) PanelGO->SetActive(true);
  co_await engine::WaitSeconds(TimeShowHelper);
  if (PanelGO) PanelGO->SetActive(false);
}
