#pragma once

namespace nav {

// How a walkable surface is worked out for one kind of walker. Lengths in metres,
// the slope in degrees. A cell size or cell height of 0 is chosen from the agent:
// half its radius across, half the cell size up.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f; // highest step the agent walks up
  float maxSlope = 45.0f;
  float cellSize = 0.0f;
  float cellHeight = 0.0f;
  int tileSize = 64; // cells along a side of one tile of the mesh

  float CellSize() const;
  float CellHeight() const;
  // Raises std::invalid_argument naming the first value out of range.
  void Validate() const;

  bool operator==(const NavMeshSettings&) const = default;
};

} // namespace nav
