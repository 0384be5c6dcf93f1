#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;
class FrameSystem;

// The parts of the game a frame's time is told out to.
enum class FramePart { Scripts, Kit, Physics, Navigation, Animation, Rendering, Other };
constexpr std::size_t kFrameParts = 7;

// How long each part of each frame took, for a maintainer looking for what is slow:
// the game's own components and routines (scripts), the shooter kit's components (with
// the casts they make), the physics steps, navigation, animation and drawing. With a
// file open, each frame is one line of CSV; the last frame's figures stay readable for
// an overlay. An engine times its frames only while it has a profile (Engine::SetProfile).
class FrameProfile {
public:
  using Clock = std::chrono::steady_clock;

  // Writes the lines to `file` from now on; false when it cannot be written.
  bool Open(const std::filesystem::path& file);

  void BeginFrame();
  void Add(FramePart part, Clock::duration time) { current[static_cast<std::size_t>(part)] += time; }
  // Ends the frame: what no part took counts as other; the line goes to the file.
  void EndFrame(std::uint64_t frame, double gameTime);

  // The last frame's figures, in milliseconds.
  double LastFrameMs() const { return lastFrame; }
  double LastMs(FramePart part) const { return last[static_cast<std::size_t>(part)]; }
  static const char* Name(FramePart part);

  // Which part a component's or a service's time belongs to, from the folder its type
  // was registered in; cached by type.
  FramePart PartOf(const Component& component);
  FramePart PartOf(const FrameSystem& system, FramePart otherwise);
  static FramePart PartOfSource(std::string_view source, FramePart otherwise);

private:
  std::ofstream out;
  Clock::time_point frameStart;
  std::array<Clock::duration, kFrameParts> current{};
  std::array<double, kFrameParts> last{};
  double lastFrame = 0.0;
  // By the address of the type's description: no hashing of type names per hook.
  std::unordered_map<const std::type_info*, FramePart> componentParts;
  std::unordered_map<const FrameSystem*, FramePart> systemParts;
};

} // namespace engine
