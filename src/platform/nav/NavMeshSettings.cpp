/*
 * Fills in the automatic cell sizes and checks the settings' ranges.
 */
#include "platform/nav/NavMeshSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace nav {

// A radius of 0.5 gives cells of 0.25; a radius of 0.08 would give 0.04 and is raised to the floor
// of 0.05.
float NavMeshSettings::CellSize() const {
  return cellSize > 0.0f ? cellSize : std::max(0.05f, agentRadius * 0.5f);
}

float NavMeshSettings::CellHeight() const {
  return cellHeight > 0.0f ? cellHeight : CellSize() * 0.5f;
}

// Checks run in order and the first failure throws. isfinite is needed because infinity would pass
// the lower bounds.
void NavMeshSettings::Validate() const {
  auto require = [](bool ok, const char* what) {
    if (!ok) {
      throw std::invalid_argument(std::string("navigation settings: ") + what);
    }
  };
  require(std::isfinite(agentRadius) && agentRadius > 0.0f, "agentRadius should be above 0");
  require(std::isfinite(agentHeight) && agentHeight > 0.0f, "agentHeight should be above 0");
  require(std::isfinite(maxClimb) && maxClimb >= 0.0f, "maxClimb should be 0 or more");
  require(std::isfinite(maxSlope) && maxSlope >= 0.0f && maxSlope < 90.0f, "maxSlope should be from 0 up to below 90");
  require(std::isfinite(cellSize) && cellSize >= 0.0f, "cellSize should be 0 (automatic) or more");
  require(std::isfinite(cellHeight) && cellHeight >= 0.0f, "cellHeight should be 0 (automatic) or more");
  require(tileSize >= 8 && tileSize <= 1024, "tileSize should be from 8 to 1024 cells");
}

} // namespace nav
