/*
 * Adds up the time each part of a frame took and, with a file open, writes one CSV row per frame.
 * BeginFrame clears the sums and starts the clock, Add collects durations, and EndFrame converts
 * them to milliseconds and gives the remainder to Other. The PartOf functions choose the part from
 * the source path recorded at registration and cache the result.
 */
#include "platform/engine/FrameProfile.h"

#include "platform/engine/Component.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdio>

namespace engine {
namespace {

double Ms(FrameProfile::Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

bool FrameProfile::Open(const std::filesystem::path& file) {
  out.open(file, std::ios::trunc);
  if (!out) {
    return false;
  }
  out << "frame,game_time_s,frame_ms";
  // The columns follow the order of FramePart, as do the rows EndFrame writes, so the enum,
  // kFrameParts and Name have to change together.
  for (std::size_t i = 0; i < kFrameParts; ++i) {
    out << ',' << Name(static_cast<FramePart>(i)) << "_ms";
  }
  out << '\n';
  return static_cast<bool>(out);
}

void FrameProfile::BeginFrame() {
  current.fill(Clock::duration::zero());
  frameStart = Clock::now();
}

void FrameProfile::EndFrame(std::uint64_t frame, double gameTime) {
  // Taken before anything else, so that summing and writing the row do not count towards this
  // frame.
  const Clock::duration whole = Clock::now() - frameStart;
  // Leaves out time added under Other, which is replaced by the remainder: in a 16 ms frame with 5
  // ms of scripts and 8 ms of rendering, told is 13 and Other becomes 3, even if 1 ms had been
  // added to it.
  Clock::duration told = Clock::duration::zero();
  for (std::size_t i = 0; i < kFrameParts; ++i) {
    if (static_cast<FramePart>(i) != FramePart::Other) {
      told += current[i];
    }
  }
  // Other is what the named parts did not take (the time timed as other is part of it).
  current[static_cast<std::size_t>(FramePart::Other)] = whole - told;
  lastFrame = Ms(whole);
  for (std::size_t i = 0; i < kFrameParts; ++i) {
    last[i] = Ms(current[i]);
  }
  if (out.is_open()) {
    char line[64];
    std::snprintf(line, sizeof line, "%llu,%.6f,%.4f", static_cast<unsigned long long>(frame), gameTime, lastFrame);
    out << line;
    for (const double ms : last) {
      std::snprintf(line, sizeof line, ",%.4f", ms);
      out << line;
    }
    out << '\n';
  }
}

const char* FrameProfile::Name(FramePart part) {
  // With no default label, compilers can warn when a new part lacks its case.
  switch (part) {
  case FramePart::Scripts:
    return "scripts";
  case FramePart::Kit:
    return "kit";
  case FramePart::Physics:
    return "physics";
  case FramePart::Navigation:
    return "navigation";
  case FramePart::Animation:
    return "animation";
  case FramePart::Rendering:
    return "rendering";
  case FramePart::Other:
    break;
  }
  return "other";
}

// Looks for the folder anywhere in the path, so absolute and relative source paths both match. The
// first match wins, and a file directly in platform/engine/ matches none and gets `otherwise`.
FramePart FrameProfile::PartOfSource(std::string_view source, FramePart otherwise) {
  struct Folder {
    std::string_view path;
    FramePart part;
  };
  static constexpr Folder folders[] = {
      {"src/game/", FramePart::Scripts},
      {"platform/kit/", FramePart::Kit},
      {"platform/physics/", FramePart::Physics},
      {"platform/nav/", FramePart::Navigation},
      {"platform/engine/animation/", FramePart::Animation},
      {"platform/engine/render/", FramePart::Rendering},
      {"platform/desktop/", FramePart::Rendering},
      {"platform/fx/", FramePart::Rendering},
  };
  for (const Folder& folder : folders) {
    if (source.find(folder.path) != std::string_view::npos) {
      return folder.part;
    }
  }
  return otherwise;
}

FramePart FrameProfile::PartOf(const Component& component) {
  // The registry is searched once per type; later components of that type are answered from the
  // cache. An unregistered type counts as Other.
  const std::type_info& type = typeid(component);
  auto it = componentParts.find(&type);
  if (it == componentParts.end()) {
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
    it =
        componentParts.emplace(&type, info != nullptr ? PartOfSource(info->source, FramePart::Other) : FramePart::Other)
            .first;
  }
  return it->second;
}

FramePart FrameProfile::PartOf(const FrameSystem& system, FramePart otherwise) {
  auto it = systemParts.find(&system);
  if (it == systemParts.end()) {
    // Systems the program adds itself (the window's renderers) are no service: they
    // take the part of the stage they run in.
    FramePart part = FramePart::Other;
    // FrameSystem is polymorphic, so this is the concrete class, the same type RegisterService
    // recorded.
    const std::type_index type(typeid(system));
    for (const ServiceInfo& info : ServiceRegistry()) {
      if (info.type == type) {
        part = PartOfSource(info.source, FramePart::Other);
      }
    }
    it = systemParts.emplace(&system, part).first;
  }
  // A cached Other means that no folder matched. The caller's fallback is applied on each call and
  // not stored, so one system can count towards different parts in different stages.
  return it->second != FramePart::Other ? it->second : otherwise;
}

} // namespace engine
