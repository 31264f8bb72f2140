#pragma once
// RecastBaker: turns triangle soup into one Detour tile blob with Recast. Deterministic: the same
// geometry and settings give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class NavGeometry;
struct NavMeshSettings;
}  // namespace engine

namespace engine::internal {

// Flag carried by every walkable polygon; Detour's default filter only passes flagged polygons.
inline constexpr std::uint16_t POLY_FLAG_WALK = 1;

struct BakeResult {
  // Detour tile data; empty when nothing is walkable (then Error is empty too) or on failure.
  std::vector<std::uint8_t> TileData;
  std::string Error;
};

class RecastBaker {
 public:
  // Geometry and settings must have passed their Validate().
  static BakeResult Bake(const NavGeometry& geometry, const NavMeshSettings& settings);
};

}  // namespace engine::internal
