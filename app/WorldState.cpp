/*
 * Turns the state of the running game into a list of hashes that can be compared frame by frame.
 * Take makes one entry for the mission and one for each active object that carries play, and Sum
 * folds the list into a single number. When two sums differ, the entries show where, and Names and
 * Describe put them into words. Both of these read through the object pointers in the entries, so
 * they must be called while those objects still exist.
 */
#include "WorldState.h"

#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/kit/HealthController.h"
#include "platform/physics/Rigidbody.h"

#include <bit>
#include <cstdio>
#include <map>

namespace app {
namespace {

// A 32-bit hash fed word by word (the bits of floats as they are: a replay that runs
// the same code on the same inputs gets the same bits).
class Hash {
public:
  // Each word is mixed into the state left by the ones before it, so the order of the Add calls is
  // part of the result: changing it, or adding a field, changes the hashes.
  void Add(std::uint64_t word) {
    state ^= word + 0x9e3779b97f4a7c15ULL + (state << 6) + (state >> 2);
    state *= 0xff51afd7ed558ccdULL;
    state ^= state >> 33;
  }
  // The bits are fed, not the number: 1.0f goes in as 0x3f800000, and 0.0f and -0.0f give
  // different hashes though they compare equal.
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
  void Add(const std::string& text) {
    for (const char c : text) {
      // Going through unsigned char gives bytes above 0x7F the same word whether char is signed or
      // not.
      Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
  }
  // Folds the upper half into the lower, so that all 64 bits of the state count in the 32 kept.
  std::uint32_t Value() const { return static_cast<std::uint32_t>(state ^ (state >> 32)); }

private:
  std::uint64_t state = 0x84222325cbf29ce4ULL;
};

bool CarriesPlay(const engine::GameObject& o) {
  return o.GetComponent<kit::HealthController>() != nullptr || o.GetComponent<physics::Rigidbody>() != nullptr ||
         o.GetComponent<engine::Camera>() != nullptr;
}

std::uint32_t ObjectHash(const engine::GameObject& o) {
  Hash h;
  h.Add(o.name);
  const glm::vec3 p = o.transform.Position();
  const glm::quat q = o.transform.Rotation();
  h.Add(p.x);
  h.Add(p.y);
  h.Add(p.z);
  h.Add(q.w);
  h.Add(q.x);
  h.Add(q.y);
  h.Add(q.z);
  if (const auto* health = o.GetComponent<kit::HealthController>()) {
    h.Add(health->CurrentHealth());
    h.Add(static_cast<std::uint64_t>(health->IsDead()));
  }
  return h.Value();
}

std::uint32_t MissionHash(engine::Engine& engine) {
  Hash h;
  h.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(engine.scenes.ActiveIndex())));
  h.Add(engine.clock.scale);
  // With the game time in it, this hash can differ between two frames even when nothing has moved.
  h.Add(engine.clock.gameTime);
  h.Add(static_cast<std::uint64_t>(game::GameManager::isWin.Get()));
  // A scene may have no mission manager; the hash then covers just the words above.
  if (const game::GameManager* mission = game::GameManager::Instance.Get()) {
    h.Add(static_cast<std::uint64_t>(mission->bombPlanted));
    h.Add(static_cast<std::uint64_t>(mission->checkPoint));
    h.Add(static_cast<std::uint64_t>(mission->isCutScene));
  }
  return h.Value();
}

} // namespace

std::vector<WorldState::Entry> WorldState::Take(engine::Engine& engine) {
  engine::Engine::Use current(engine);
  std::vector<Entry> entries;
  // Goes in unconditionally, so the list is never empty and the mission is at index 0.
  entries.push_back({nullptr, MissionHash(engine)});
  engine.VisitObjects(
      [&](engine::GameObject& o) {
        if (CarriesPlay(o)) {
          // An object that goes inactive drops out of the list instead of changing its hash, so
          // the lists of two frames may differ in length.
          entries.push_back({&o, ObjectHash(o)});
        }
      },
      engine::Search::ActiveOnly);
  return entries;
}

std::uint32_t WorldState::Sum(const std::vector<Entry>& entries) {
  Hash h;
  for (const Entry& e : entries) {
    h.Add(static_cast<std::uint64_t>(e.hash));
  }
  h.Add(static_cast<std::uint64_t>(entries.size()));
  return h.Value();
}

std::vector<std::string> WorldState::Names(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  std::map<std::string, int> seen;
  for (const Entry& e : entries) {
    std::string name = e.object != nullptr ? e.object->Path() : "(mission)";
    // The count is kept under the plain path, before the suffix is added: three objects at
    // /Base/Guard become /Base/Guard, /Base/Guard#2 and /Base/Guard#3. The numbers follow the
    // order of the entries.
    if (const int n = ++seen[name]; n > 1) {
      name += '#';
      name += std::to_string(n);
    }
    names.push_back(std::move(name));
  }
  return names;
}

std::string WorldState::Describe(const Entry& entry, engine::Engine& engine) {
  char text[160];
  if (entry.object == nullptr) {
    std::snprintf(text, sizeof text, "scene %d, game time %.3f s, time scale %g", engine.scenes.ActiveIndex(),
                  engine.clock.gameTime, engine.clock.scale);
    return text;
  }
  const glm::vec3 p = entry.object->transform.Position();
  std::snprintf(text, sizeof text, "at (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
  // Copied out here because the health text below reuses the buffer.
  std::string out = text;
  if (const auto* health = entry.object->GetComponent<kit::HealthController>()) {
    std::snprintf(text, sizeof text, ", health %.1f%s", health->CurrentHealth(), health->IsDead() ? " (dead)" : "");
    out += text;
  }
  return out;
}

} // namespace app
