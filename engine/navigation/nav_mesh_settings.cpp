/*
 * Checks the bake settings against a table of limits and reports the first field that breaks one.
 * An empty string means that all of them passed.
 */
#include "engine/navigation/nav_mesh_settings.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

// The message names the field as written in this struct, so a designer can find it.
std::string CheckRange(const char* field, float value, float min, float max) {
  // Both ends are allowed; NaN and infinity are rejected.
  if (std::isfinite(value) && value >= min && value <= max) return {};
  std::ostringstream out;
  out << "navigation settings: " << field << " = " << value << " is outside " << min << ".." << max;
  return out.str();
}

}  // namespace

std::string NavMeshSettings::Validate() const {
  struct Limit {
    const char* field;
    float value;
    float min;
    float max;
  };
  // Order matters where one field limits another: CellHeight is checked before it serves as the
  // minimum of AgentHeight, and AgentHeight before it caps AgentMaxClimb. With CellHeight 0.05, an
  // AgentHeight of 0.04 is reported as outside 0.05..20.
  const Limit limits[] = {
      {"CellSize", CellSize, 0.02f, 1.0f},
      {"CellHeight", CellHeight, 0.01f, 1.0f},
      {"AgentRadius", AgentRadius, 0.0f, 5.0f},
      {"AgentHeight", AgentHeight, CellHeight, 20.0f},
      {"AgentMaxClimb", AgentMaxClimb, 0.0f, AgentHeight},
      {"AgentMaxSlope", AgentMaxSlope, 0.0f, 90.0f},
      {"MinRegionArea", MinRegionArea, 0.0f, 1e6f},
      {"MergeRegionArea", MergeRegionArea, 0.0f, 1e6f},
      {"MaxEdgeLength", MaxEdgeLength, 0.0f, 1e4f},
      {"MaxEdgeError", MaxEdgeError, 0.1f, 5.0f},
      {"DetailSampleDistance", DetailSampleDistance, 0.0f, 100.0f},
      {"DetailSampleMaxError", DetailSampleMaxError, 0.0f, 100.0f},
  };
  for (const Limit& limit : limits) {
    std::string error = CheckRange(limit.field, limit.value, limit.min, limit.max);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace engine
