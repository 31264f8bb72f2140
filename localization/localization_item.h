#pragma once
// LocalizationItem: one text of a language file, the text `value` shown for the lookup key `key`.
#include <string>

struct LocalizationItem {
  std::string key;
  std::string value;
};
