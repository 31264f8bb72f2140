/*
 * Sends debug messages to the log, and showDebug also puts them into a Text on the same object.
 */
#include "ui/debug_text_for_delete_prod.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

void DebugTextForDeleteProd::Register(engine::ComponentRegistry& registry) {
  registry.Add<DebugTextForDeleteProd>("DebugTextForDeleteProd")
      .Field("sayName", &DebugTextForDeleteProd::sayName)
      .Method("showDebug", &DebugTextForDeleteProd::showDebug);
}

void DebugTextForDeleteProd::OnStart() {
  if (sayName) engine::LogInfo(GetSceneObject().GetName());
}

void DebugTextForDeleteProd::showDebug(const std::string& txt) {
  engine::LogInfo(txt);
  // The Text is looked up on each call and may be absent; the message is then only logged.
  if (engine::Text* text = GetComponent<engine::Text>()) text->text = txt;
}
