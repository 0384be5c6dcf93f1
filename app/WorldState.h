#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

// A cheap fingerprint of the world after a frame, for recordings: the state of each
// object that carries play (soldiers and anything with health, moving bodies, cameras:
// where it stands, how it is turned, its health, whether it is active) and of the
// mission (the scene, the clock, the outcome), each hashed, and a checksum of them all.
class WorldState {
public:
  struct Entry {
    const engine::GameObject* object = nullptr; // null for the mission's own entry
    std::uint32_t hash = 0;
  };

  // The entries in hierarchy order, the mission's first.
  static std::vector<Entry> Take(engine::Engine& engine);
  static std::uint32_t Sum(const std::vector<Entry>& entries);
  // Names for the entries, in the same order: the object's path, with "#2", "#3"...
  // after a path already named, and "(mission)" for the mission's entry.
  static std::vector<std::string> Names(const std::vector<Entry>& entries);
  // What a report says of the entry's state: where it stands and its health.
  static std::string Describe(const Entry& entry, engine::Engine& engine);
};

} // namespace app
