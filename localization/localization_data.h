#pragma once
// LocalizationData: a language file as read, its items in file order. The file is UTF-8 JSON:
//   {"items": [{"key": "play", "value": "Play"}, ...]}
// Values are taken exactly as written, spaces and line breaks included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/localization_item.h"

struct LocalizationData {
  std::vector<LocalizationItem> items;

  // Reads the text of a language file; `fileName` names it in the problems. None when the text is
  // not a JSON object with an "items" array. An item that is not an object with a string "key"
  // and a string "value" is left out; each such item and each repeated JSON member is a problem
  // too ("EN.json: items[3]: ..."), appended to `problems`.
  static std::optional<LocalizationData> Read(std::string_view text, const std::string& fileName,
                                              std::vector<std::string>& problems);
};
