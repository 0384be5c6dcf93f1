#pragma once

namespace nav {

// How far a path gets: not asked for, all the way, only as near as the mesh allows
// (the goal lies on ground the start does not connect to), or nowhere (start or goal
// is not near the mesh).
enum class NavMeshPathStatus { None, Complete, Partial, Invalid };

const char* ToString(NavMeshPathStatus status);

} // namespace nav
