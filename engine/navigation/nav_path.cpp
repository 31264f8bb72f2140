/*
 * Gives path results a printable status and a walking length.
 */
#include "engine/navigation/nav_path.h"

namespace engine {

const char* ToString(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Complete: return "Complete";
    case NavPathStatus::Partial: return "Partial";
    case NavPathStatus::Invalid: return "Invalid";
  }
  return "Invalid";
}

// Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
float NavPath::Length() const {
  float length = 0.0f;
  for (size_t i = 1; i < Corners.size(); ++i) length += glm::distance(Corners[i - 1], Corners[i]);
  return length;
}

}  // namespace engine
