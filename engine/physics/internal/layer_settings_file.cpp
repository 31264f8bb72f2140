// Reading the layer table from JSON (see layer_settings.h for the format).
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/layer_settings.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Collects problems instead of stopping at the first, so one load can report several mistakes. The
// Read methods write into the settings even after a failure; that is harmless because
// ParseLayerSettings discards those settings once anything has been recorded.
class Reader {
 public:
  explicit Reader(std::string_view source) : _source(source) {}

  void Fail(const std::string& where, const std::string& problem) {
    _errors.push_back(_source + ": " + where + ": " + problem);
  }
  bool Failed() const { return !_errors.empty(); }
  std::string Errors() const {
    std::string all;
    for (const std::string& error : _errors) all += (all.empty() ? "" : "\n") + error;
    return all;
  }

  void ReadLayers(const Json& layers, LayerSettings& settings) {
    if (!layers.is_array()) {
      Fail("layers", "expected a list of {\"index\": 0..31, \"name\": \"...\"}");
      return;
    }
    // Source of the fixed names. `settings` cannot serve for this, because it is being filled: a
    // name set by an earlier entry would then look like a fixed one.
    const LayerSettings fixed;
    std::set<int> seenIndices;
    std::set<std::string> seenNames;
    for (size_t i = 0; i < layers.size(); ++i) {
      const Json& entry = layers[i];
      const std::string where = "layers[" + std::to_string(i) + "]";
      // These checks must come before the lookups below: operator[] on a const Json has no defined
      // result for a missing key.
      if (!entry.is_object() || !entry.contains("index") || !entry.contains("name")) {
        Fail(where, "expected {\"index\": 0..31, \"name\": \"...\"}");
        continue;
      }
      const Json& index = entry["index"];
      const Json& name = entry["name"];
      // The range is tested on 64 bits, before narrowing to int, so 4294967297 is refused rather
      // than becoming layer 1. A value written as 3.0 is refused too, since it parses as a float.
      if (!index.is_number_integer() || index.get<int64_t>() < 0 || index.get<int64_t>() >= LayerSettings::COUNT) {
        Fail(where + ".index", index.dump() + " is not a layer number 0..31");
        continue;
      }
      if (!name.is_string() || name.get<std::string>().empty()) {
        Fail(where + ".name", "expected a non-empty string");
        continue;
      }
      const int layer = index.get<int>();
      const std::string text = name.get<std::string>();
      // Duplicates are recorded without skipping the entry, so its name is still checked and one
      // entry can report several problems.
      if (!seenIndices.insert(layer).second)
        Fail(where + ".index", "layer " + std::to_string(layer) + " is listed twice");
      if (!seenNames.insert(text).second) Fail(where + ".name", "the name \"" + text + "\" is used twice");
      // A fixed layer may be listed under its own name; only a different name is an error.
      if (!fixed.LayerName(layer).empty() && fixed.LayerName(layer) != text) {
        Fail(where + ".name", "layer " + std::to_string(layer) + " is the fixed layer \"" + fixed.LayerName(layer) +
                                  "\" and cannot be renamed to \"" + text + "\"");
        continue;
      }
      settings.SetLayerName(layer, text);
    }
  }

  // Replaces the whole tag list, keeping the order of the file; `seen` serves only the duplicate
  // and "Untagged" checks.
  void ReadTags(const Json& tags, LayerSettings& settings) {
    if (!tags.is_array()) {
      Fail("tags", "expected a list of tag names");
      return;
    }
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (size_t i = 0; i < tags.size(); ++i) {
      const std::string where = "tags[" + std::to_string(i) + "]";
      if (!tags[i].is_string() || tags[i].get<std::string>().empty()) {
        Fail(where, "expected a non-empty string");
        continue;
      }
      const std::string tag = tags[i].get<std::string>();
      if (!seen.insert(tag).second) Fail(where, "the tag \"" + tag + "\" is listed twice");
      names.push_back(tag);
    }
    if (!seen.count("Untagged")) Fail("tags", "the list must contain \"Untagged\", the tag of every untagged object");
    settings.SetTags(std::move(names));
  }

  // Turns collision off for each combination of the two sides. If a name stands for layer 5,
  // pairing it with "*" makes 32 calls, (5, 0) to (5, 31), including layer 5 with itself.
  void ReadIgnoredPairs(const Json& pairs, LayerSettings& settings) {
    if (!pairs.is_array()) {
      Fail("ignoredPairs", "expected a list of [\"LayerA\", \"LayerB\"] pairs");
      return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
      const std::string where = "ignoredPairs[" + std::to_string(i) + "]";
      const Json& pair = pairs[i];
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        Fail(where, "expected [\"LayerA\", \"LayerB\"] (layer names, or \"*\" for every layer)");
        continue;
      }
      // Both names are resolved before the loops, so two unknown names give two messages. An
      // unknown name yields an empty list, and the loops then change nothing.
      const std::vector<int> a = Resolve(pair[0].get<std::string>(), where + "[0]", settings);
      const std::vector<int> b = Resolve(pair[1].get<std::string>(), where + "[1]", settings);
      for (int x : a) {
        for (int y : b) settings.SetCollides(x, y, false);
      }
    }
  }

 private:
  // Layer numbers meant by one side of a pair. "*" gives every number, including layers that have
  // no name.
  std::vector<int> Resolve(const std::string& name, const std::string& where, const LayerSettings& settings) {
    std::vector<int> layers;
    if (name == "*") {
      for (int layer = 0; layer < LayerSettings::COUNT; ++layer) layers.push_back(layer);
      return layers;
    }
    const int layer = settings.NameToLayer(name);
    if (layer < 0) {
      Fail(where, "unknown layer \"" + name + "\"; name one listed under \"layers\", or \"*\"");
    } else {
      layers.push_back(layer);
    }
    return layers;
  }

  std::string _source;
  std::vector<std::string> _errors;
};

}  // namespace

// All or nothing: a single recorded problem replaces everything read with the defaults and fills
// Error with the messages, one per problem. Error stays empty only when the settings come from the
// JSON.
LayerSettingsResult ParseLayerSettings(std::string_view json, std::string_view sourceName) {
  Reader reader(sourceName);
  LayerSettings settings;
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw.
  const Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    // Parse again with exceptions for the line and column of the syntax error.
    try {
      const Json again = Json::parse(json);
      reader.Fail("not valid JSON", std::string("could not be parsed (") + again.type_name() + ")");
    } catch (const Json::parse_error& error) {
      reader.Fail("not valid JSON", error.what());
    }
    if (!reader.Failed()) reader.Fail("not valid JSON", "could not be parsed");
  } else if (!root.is_object()) {
    reader.Fail("top level", "expected an object with \"layers\", \"tags\" and \"ignoredPairs\"");
  } else {
    // Unknown keys count as errors, so a misspelt "tag" is reported instead of being silently
    // ignored.
    for (const auto& [key, value] : root.items()) {
      if (key != "layers" && key != "tags" && key != "ignoredPairs") {
        reader.Fail(key, "unknown field; expected \"layers\", \"tags\" or \"ignoredPairs\"");
      }
    }
    // Only "layers" is required; without the other two fields, the tags and collision pairs stay
    // as LayerSettings constructs them.
    if (!root.contains("layers")) {
      reader.Fail("layers", "missing; expected a list of {\"index\": 0..31, \"name\": \"...\"}");
    } else {
      reader.ReadLayers(root["layers"], settings);
    }
    if (root.contains("tags")) reader.ReadTags(root["tags"], settings);
    // Pairs name layers, so they are read after every layer is known.
    if (root.contains("ignoredPairs")) reader.ReadIgnoredPairs(root["ignoredPairs"], settings);
  }
  LayerSettingsResult result;
  if (reader.Failed()) {
    result.Settings = LayerSettings::Default();
    result.Error = reader.Errors();
  } else {
    result.Settings = std::move(settings);
  }
  return result;
}

LayerSettingsResult LoadLayerSettings(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    LayerSettingsResult result;
    result.Settings = LayerSettings::Default();
    // The error_code overload keeps exists() from throwing, so a failed load still returns a
    // result.
    std::error_code error;
    result.Error = file.string() + ": cannot be read (" +
                   (std::filesystem::exists(file, error) ? "permission or read error" : "no such file") + ")";
    return result;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  // An empty file arrives here as empty text and is reported as invalid JSON; the path becomes the
  // prefix of each message.
  return ParseLayerSettings(text.str(), file.string());
}

}  // namespace engine
