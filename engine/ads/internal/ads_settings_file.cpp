/*
 * Turns the ad settings text into settings plus a list of problems. Load reads the file and hands
 * its text to Parse, which checks the top level and lets one SectionReader per JSON object copy
 * fields over the defaults. The readers share one Result, so problems from nested sections end up
 * in a single list. Load writes that list to the log; Parse on its own logs nothing.
 */
#include "engine/ads/ads_settings_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Writes the value back as JSON, so a message shows the text "5" with its quotes and the number 5
// without.
std::string Quote(const Json& value) { return value.dump(); }

// Stream formatting keeps messages short: 1.0 gives "1", where std::to_string would give
// "1.000000".
std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Reads the fields of one JSON object into settings, reporting every field it cannot use.
class SectionReader {
 public:
  // The object, the file name's characters and the result are held by reference or view, so they
  // must outlive the reader. The path is copied.
  SectionReader(const Json& object, std::string path, std::string_view fileName, AdsSettingsFile::Result& result)
      : _object(object), _path(std::move(path)), _fileName(fileName), _result(result) {}

  void Report(std::string_view field, const std::string& problem) {
    _result.Problems.push_back(std::string(_fileName) + ": " + FieldPath(field) + ": " + problem);
  }

  // Every key not in `known` is reported: a misspelt key would otherwise be silently ignored.
  void RejectUnknown(std::initializer_list<std::string_view> known) {
    for (auto it = _object.begin(); it != _object.end(); ++it) {
      bool isKnown = false;
      for (std::string_view name : known) isKnown = isKnown || it.key() == name;
      if (!isKnown) Report(it.key(), "unknown field; remove it or check its spelling");
    }
  }

  // The pointer leads into the parsed document and is valid only while that document lives
  // unchanged.
  const Json* Find(std::string_view field) {
    auto it = _object.find(std::string(field));
    return it == _object.end() ? nullptr : &*it;
  }

  // The target must already hold its default: it is left alone when the field is missing or wrong,
  // and the message quotes it as the value in use. Empty text is accepted.
  void String(std::string_view field, std::string& target) {
    const Json* value = Find(field);
    if (!value) return;
    if (!value->is_string()) {
      Report(field, "expected text, got " + Quote(*value) + "; using \"" + target + "\"");
      return;
    }
    target = value->get<std::string>();
  }

  // Both limits are allowed, and whole numbers count as numbers: with limits 0 to 1, a JSON 1 is
  // taken and 1.5 is reported. The type is tested first, because get<double>() throws on text.
  void Number(std::string_view field, double& target, double low, double high) {
    const Json* value = Find(field);
    if (!value) return;
    if (!value->is_number() || value->get<double>() < low || value->get<double>() > high) {
      Report(field, "expected a number from " + NumberText(low) + " to " + NumberText(high) + ", got " +
                        Quote(*value) + "; using " + NumberText(target));
      return;
    }
    target = value->get<double>();
  }

  // A number written as 3.0 is refused, since the parser stores it as floating point. With low at
  // 0, integers beyond long long are refused too: 18446744073709551615 converts to -1, which is
  // below the limit. The caller must choose limits that Integer can hold, or the final cast would
  // change the value.
  template <class Integer>
  void Whole(std::string_view field, Integer& target, long long low, long long high) {
    const Json* value = Find(field);
    if (!value) return;
    if (!value->is_number_integer() || value->get<long long>() < low || value->get<long long>() > high) {
      Report(field, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", got " + Quote(*value) + "; using " + std::to_string(target));
      return;
    }
    target = static_cast<Integer>(value->get<long long>());
  }

  // Numbers and text are not converted: 1 and "true" are both reported.
  void Bool(std::string_view field, bool& target) {
    const Json* value = Find(field);
    if (!value) return;
    if (!value->is_boolean()) {
      Report(field, std::string("expected true or false, got ") + Quote(*value) + "; using " +
                        (target ? "true" : "false"));
      return;
    }
    target = value->get<bool>();
  }

  // A nested object, or null (reported) when the field holds something else.
  const Json* Object(std::string_view field) {
    const Json* value = Find(field);
    if (!value) return nullptr;
    if (!value->is_object()) {
      Report(field, "expected an object, got " + Quote(*value) + "; using the defaults of its fields");
      return nullptr;
    }
    return value;
  }

  // The top-level reader has an empty path, so its fields appear bare; "amount" read under
  // "testNetwork.reward" becomes "testNetwork.reward.amount".
  std::string FieldPath(std::string_view field) const {
    return _path.empty() ? std::string(field) : _path + "." + std::string(field);
  }

 private:
  const Json& _object;
  std::string _path;
  std::string_view _fileName;
  AdsSettingsFile::Result& _result;
};

// A missing section returns before anything is reported, and the block identifiers keep their
// defaults.
void ReadBlocks(SectionReader& parent, AdsSettingsFile::Result& result, std::string_view fileName) {
  const Json* blocks = parent.Object("blocks");
  if (!blocks) return;
  SectionReader reader(*blocks, "blocks", fileName, result);
  reader.RejectUnknown({"banner", "interstitial", "rewarded"});
  AdBlockIds& ids = result.Settings.Blocks;
  reader.String("banner", ids.Banner);
  reader.String("interstitial", ids.Interstitial);
  reader.String("rewarded", ids.Rewarded);
}

void ReadNetwork(SectionReader& parent, AdsSettingsFile::Result& result, std::string_view fileName) {
  const Json* section = parent.Object("testNetwork");
  if (!section) return;
  SectionReader reader(*section, "testNetwork", fileName, result);
  reader.RejectUnknown({"mode", "fillRate", "loadLatencySeconds", "slowLoadLatencySeconds",
                        "closeButtonDelaySeconds", "rewardWatchSeconds", "reward", "failures", "seed"});
  TestAdNetworkSettings& network = result.Settings.Network;
  constexpr double MAX = TestAdNetworkSettings::MAX_SECONDS;

  // Starting from the default's name covers the missing field and the wrong type: String leaves
  // the name as it is, and the lookup below gets the default again. Only text from the file can
  // bring in a different name.
  std::string mode(TestAdModeName(network.Mode));
  reader.String("mode", mode);
  if (auto found = FindTestAdMode(mode)) {
    network.Mode = *found;
  } else {
    reader.Report("mode", "unknown mode \"" + mode + "\"; expected " + std::string(TEST_AD_MODE_CHOICES) +
                              "; using " + std::string(TestAdModeName(network.Mode)));
  }
  reader.Number("fillRate", network.FillRate, 0.0, 1.0);
  reader.Number("loadLatencySeconds", network.LoadLatencySeconds, 0.0, MAX);
  reader.Number("slowLoadLatencySeconds", network.SlowLoadLatencySeconds, 0.0, MAX);
  reader.Number("closeButtonDelaySeconds", network.CloseButtonDelaySeconds, 0.0, MAX);
  reader.Number("rewardWatchSeconds", network.RewardWatchSeconds, 0.0, MAX);
  // The highest seed accepted is 4294967295; a larger or negative one is reported and the default
  // stays.
  reader.Whole("seed", network.Seed, 0, std::numeric_limits<uint32_t>::max());

  if (const Json* reward = reader.Object("reward")) {
    // A nested reader does not inherit its parent's path, so the full path is spelled out here.
    SectionReader rewardReader(*reward, "testNetwork.reward", fileName, result);
    rewardReader.RejectUnknown({"amount", "type"});
    rewardReader.Whole("amount", network.Grant.Amount, 0, 1000000);
    rewardReader.String("type", network.Grant.Type);
  }
  if (const Json* failures = reader.Object("failures")) {
    SectionReader failureReader(*failures, "testNetwork.failures", fileName, result);
    failureReader.RejectUnknown({"loads", "shows", "error"});
    failureReader.Bool("loads", network.FailLoads);
    failureReader.Bool("shows", network.FailShows);
    // Works like mode above: the default's name goes in first, and FailureCode changes only when
    // the lookup finds a match.
    std::string code(AdErrorCodeName(network.FailureCode));
    failureReader.String("error", code);
    if (auto found = FindAdErrorCode(code)) {
      network.FailureCode = *found;
    } else {
      failureReader.Report("error", "unknown error \"" + code +
                                        "\"; expected network, internal, no_fill or invalid_request; using " +
                                        std::string(AdErrorCodeName(network.FailureCode)));
    }
  }
}

}  // namespace

// Text that is not valid JSON, or whose top level is not an object, ends the reading with one
// problem and default settings. After that, a bad field does not stop the others from being read.
AdsSettingsFile::Result AdsSettingsFile::Parse(std::string_view text, std::string_view fileName) {
  Result result;
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    result.Problems.push_back(std::string(fileName) + ": not valid JSON (" + error.what() +
                              "); using the default ad settings");
    return result;
  }
  if (!root.is_object()) {
    result.Problems.push_back(std::string(fileName) + ": expected a JSON object at the top, got " +
                              std::string(root.type_name()) + "; using the default ad settings");
    return result;
  }
  SectionReader reader(root, "", fileName, result);
  reader.RejectUnknown({"blocks", "testNetwork"});
  ReadBlocks(reader, result, fileName);
  ReadNetwork(reader, result, fileName);
  return result;
}

AdsSettingsFile::Result AdsSettingsFile::Load(const std::filesystem::path& path) {
  const std::string fileName = path.string();
  Result result;
  std::error_code error;
  // Some platforms let a folder be opened as a stream and fail only on reading, so it is caught
  // first. The error_code overload does not throw; a path that does not exist gives false and is
  // reported by the open below.
  if (std::filesystem::is_directory(path, error)) {
    result.Problems.push_back(fileName + ": is a folder, not the ad settings file; using the default ad settings");
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      // Saved at once, because building the message could change errno. A zero is reported as
      // ENOENT.
      const int reason = errno;
      result.Problems.push_back(fileName + ": cannot be read (" + std::strerror(reason != 0 ? reason : ENOENT) +
                                "); using the default ad settings");
    } else {
      std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (file.bad()) {
        result.Problems.push_back(fileName + ": reading failed; using the default ad settings");
      } else {
        result = Parse(text, fileName);
      }
    }
  }
  // Every outcome above reaches this loop, including the problems Parse found, so each is logged
  // once per Load.
  for (const std::string& problem : result.Problems) LogError("ads: " + problem);
  return result;
}

}  // namespace engine
