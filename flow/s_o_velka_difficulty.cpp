/*
 * Fills a difficulty asset from a JSON object by looking up each key in a table of member readers.
 * The table hides the members' different types behind one function signature, and each reader
 * passes its member to the field codec of that type. Problems are reported to the context without
 * stopping the read, so one pass can report several of them.
 */
#include "flow/s_o_velka_difficulty.h"

#include <functional>
#include <map>

#include "engine/core/field_codec.h"

namespace {

using Reader = std::function<bool(SOVelkaDifficulty&, const engine::Value&, engine::FieldContext&)>;

// M is deduced from the member pointer, so the codec follows the member's declared type: changing
// a float to another type in the class also changes how the file value is read.
template <class M>
Reader MemberReader(M SOVelkaDifficulty::*member) {
  return [member](SOVelkaDifficulty& asset, const engine::Value& v, engine::FieldContext& ctx) {
    return engine::FieldCodec<M>::Read(asset.*member, v, ctx);
  };
}

// The table is built on the first call and then reused. A new member must be entered here, or Read
// reports its key as unknown. `assetPath` is left out because it comes from the caller and not
// from the file.
const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"name", MemberReader(&SOVelkaDifficulty::name)},
      {"Lookradius", MemberReader(&SOVelkaDifficulty::Lookradius)},
      {"DefaultLookRadius", MemberReader(&SOVelkaDifficulty::DefaultLookRadius)},
      {"BigLookradius", MemberReader(&SOVelkaDifficulty::BigLookradius)},
      {"LookAngle", MemberReader(&SOVelkaDifficulty::LookAngle)},
      {"VisibleConstantDistance", MemberReader(&SOVelkaDifficulty::VisibleConstantDistance)},
      {"VisibleConstantTime", MemberReader(&SOVelkaDifficulty::VisibleConstantTime)},
      {"TimeAlarmPatrol", MemberReader(&SOVelkaDifficulty::TimeAlarmPatrol)},
      {"SpeedVelka", MemberReader(&SOVelkaDifficulty::SpeedVelka)},
      {"SpeedWalkAnimationVelka", MemberReader(&SOVelkaDifficulty::SpeedWalkAnimationVelka)},
      {"Skin", MemberReader(&SOVelkaDifficulty::Skin)},
      {"Attribut", MemberReader(&SOVelkaDifficulty::Attribut)},
      {"_alarmConstantDistance", MemberReader(&SOVelkaDifficulty::_alarmConstantDistance)},
      {"_alarmConstantAngle", MemberReader(&SOVelkaDifficulty::_alarmConstantAngle)},
  };
  return readers;
}

}  // namespace

std::shared_ptr<SOVelkaDifficulty> SOVelkaDifficulty::Read(const engine::Value& data, const std::string& assetPath,
                                                           engine::FieldContext& ctx) {
  auto asset = std::make_shared<SOVelkaDifficulty>();
  asset->assetPath = assetPath;
  for (const auto& [key, value] : data.AsObject()) {
    // The codec has already checked this key, and it has no member to fill.
    if (key == "type") continue;
    auto reader = Readers().find(key);
    if (reader == Readers().end()) {
      ctx.Error(assetPath + ": unknown member '" + key + "' of a " + std::string(TYPE_NAME));
      continue;
    }
    if (!reader->second(*asset, value, ctx)) {
      ctx.Error(assetPath + ": '" + key + "' has the wrong kind of value (" + engine::Value::KindName(value.GetKind()) +
                ")");
    }
  }
  // Both ends are allowed: 360 passes and 360.5 is reported. The value is kept as read and the
  // asset is still returned.
  if (asset->LookAngle < 0.0f || asset->LookAngle > 360.0f) {
    ctx.Error(assetPath + ": 'LookAngle' must be between 0 and 360 degrees");
  }
  return asset;
}
