#pragma once
// TransformClip: keyframed local poses of named objects below an animator over a state's time,
// e.g. a camera rising from a bed or a door leaf swinging on its hinge.
#include <vector>

#include "engine/animation/transform_pose.h"
#include "engine/animation/transform_track.h"

namespace engine {

struct TransformClip {
  std::vector<TransformTrack> Tracks;  // one per path

  bool Empty() const { return Tracks.empty(); }
  // One pose per track at `time` (seconds of state time), in track order.
  std::vector<TransformPose> Sample(float time) const;
};

// Cross-fade between two sampled pose sets: weight 0 gives `from`, 1 gives `to`. A channel that
// only one side animates takes that side's value.
std::vector<TransformPose> BlendPoses(const std::vector<TransformPose>& from,
                                      const std::vector<TransformPose>& to, float weight);

}  // namespace engine
