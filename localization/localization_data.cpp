/*
 * Turns the text of a language file into a list of key and value pairs without logging anything
 * itself: the problems go to the caller's list. An unreadable file or a wrong top level gives no
 * data, while a bad item costs only itself.
 */
#include "localization/localization_data.h"

#include "engine/scene/scene_file.h"

std::optional<LocalizationData> LocalizationData::Read(std::string_view text, const std::string& fileName,
                                                       std::vector<std::string>& problems) {
  // The engine's JSON reader: never throws, reports the line and column of a syntax error and
  // members written twice.
  engine::SceneFile file = engine::SceneFile::Parse(text, fileName);
  for (const engine::SceneProblem& problem : file.Problems()) problems.push_back(problem.ToString());
  if (!file.IsReadable()) return std::nullopt;

  const engine::Value* items = file.Root().Find("items");
  if (!file.Root().IsObject() || !items || !items->IsArray()) {
    problems.push_back(fileName + ": the top level must be an object with an \"items\" array");
    return std::nullopt;
  }
  LocalizationData data;
  const engine::Value::Array& list = items->AsArray();
  // The index in a message counts from 0, so items[3] is the fourth item. Repeated keys pass
  // through here and are settled when the manager fills its table. An empty array gives empty
  // data, not a failure.
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::Value* key = list[i].Find("key");
    const engine::Value* value = list[i].Find("value");
    if (!key || !key->IsString() || !value || !value->IsString()) {
      problems.push_back(fileName + ": items[" + std::to_string(i) +
                         "]: needs a string \"key\" and a string \"value\"; the item is left out");
      continue;
    }
    data.items.push_back({key->AsString(), value->AsString()});
  }
  return data;
}
