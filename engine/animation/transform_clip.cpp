/*
 * Samples keyframe tracks into one pose per track and cross-fades two such pose sets. Sampling
 * flags the channels a track has keys for, and blending reads those flags to choose between
 * interpolating and copying.
 */
#include "engine/animation/transform_clip.h"

#include "engine/math/math.h"

namespace engine {

std::vector<TransformPose> TransformClip::Sample(float time) const {
  std::vector<TransformPose> poses;
  poses.reserve(Tracks.size());
  for (const TransformTrack& track : Tracks) {
    TransformPose pose;
    pose.Path = track.Path;
    // The check meets SamplePosition's precondition; an empty channel keeps its flag false.
    if (!track.Position.empty()) {
      pose.HasPosition = true;
      pose.Position = track.SamplePosition(time);
    }
    if (!track.Rotation.empty()) {
      pose.HasRotation = true;
      pose.Rotation = track.SampleRotation(time);
    }
    poses.push_back(std::move(pose));
  }
  return poses;
}

std::vector<TransformPose> BlendPoses(const std::vector<TransformPose>& from,
                                      const std::vector<TransformPose>& to, float weight) {
  // Starting from a copy of `to` keeps its order; paths found only in `from` are appended
  // unblended, whatever the weight.
  std::vector<TransformPose> out = to;
  for (const TransformPose& source : from) {
    TransformPose* target = nullptr;
    for (TransformPose& candidate : out) {
      if (candidate.Path == source.Path) {
        target = &candidate;
        break;
      }
    }
    if (!target) {
      out.push_back(source);
      continue;
    }
    if (source.HasPosition) {
      // With x at 0 in `from` and 4 in `to`, weight 0.25 gives 1.
      target->Position = target->HasPosition ? math::Lerp(source.Position, target->Position, weight)
                                             : source.Position;
      target->HasPosition = true;
    }
    if (source.HasRotation) {
      target->Rotation = target->HasRotation ? math::Slerp(source.Rotation, target->Rotation, weight)
                                             : source.Rotation;
      target->HasRotation = true;
    }
  }
  return out;
}

}  // namespace engine
