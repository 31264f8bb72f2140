#pragma once
// NavMeshSettings: how a navigation mesh is baked from triangle soup. The defaults suit a house:
// rooms joined by doorways at least 1 m wide, stairs as ramps, one agent size for everyone.
#include <string>

namespace engine {

struct NavMeshSettings {
  // Horizontal voxel size in metres, 0.02..1. Smaller follows walls more closely and bakes slower;
  // a doorway must be wider than 2 * AgentRadius plus two cells to stay open. A bake spans at
  // most 4096 cells on a side (about 400 m at the default).
  float CellSize = 0.1f;
  // Vertical voxel size in metres, 0.01..1. AgentHeight and AgentMaxClimb are rounded to it. The
  // mesh lies exactly on floors a whole number of cells above the lowest input vertex, and up to
  // one cell below other floors.
  float CellHeight = 0.05f;
  // Agent radius the mesh is shrunk by, metres, 0..5. The walkable area keeps this far from
  // obstacles, so agents of this radius never clip walls.
  float AgentRadius = 0.4f;
  // Clearance an agent needs above the floor, metres, > CellHeight. Lower overhangs block.
  float AgentHeight = 2.0f;
  // Highest ledge an agent steps up or down, metres, 0..AgentHeight.
  float AgentMaxClimb = 0.35f;
  // Steepest walkable surface in degrees, 0..90. Stairs should be ramps below this.
  float AgentMaxSlope = 45.0f;
  // Walkable islands smaller than this are dropped, square metres, >= 0 (table tops, sills).
  float MinRegionArea = 0.5f;
  // Regions smaller than this merge into a neighbour when they can, square metres, >= 0.
  float MergeRegionArea = 4.0f;
  // Longest polygon edge along a wall, metres, >= 0 (0: unlimited).
  float MaxEdgeLength = 12.0f;
  // How far a simplified wall outline may stray from the voxel outline, in cells, 0.1..5.
  float MaxEdgeError = 1.3f;
  // Sample spacing of the height detail mesh, metres; 0 disables detail sampling.
  float DetailSampleDistance = 0.6f;
  // Largest height error the detail mesh may keep, metres, >= 0.
  float DetailSampleMaxError = 0.05f;

  // Empty when every value is inside its limits, else a message naming the first bad field.
  std::string Validate() const;
};

}  // namespace engine
