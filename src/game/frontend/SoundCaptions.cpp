#include "game/frontend/SoundCaptions.h"

#include "game/frontend/SubtitleSettings.h"
#include "game/kit/MissionHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Further off the view's centre than this, a sound is behind.
constexpr float kBehindAngle = 135.0f;

} // namespace

void SoundCaptions::Describe(engine::TypeDescription<SoundCaptions>& d) {
  d.Field("captionBox", &SoundCaptions::captionBox);
  d.Field("captionLine", &SoundCaptions::captionLine);
  d.Field("sounds", &SoundCaptions::sounds);
  d.Field("showFor", &SoundCaptions::showFor);
  d.Field("inViewAngle", &SoundCaptions::inViewAngle);
}
REGISTER_COMPONENT(SoundCaptions);

std::optional<std::string> SoundCaptions::OutOfViewSide(const glm::vec3& soundPos, const glm::vec3& cameraPos,
                                                        const glm::vec3& cameraForward, const glm::vec3& cameraRight,
                                                        float inViewAngle) {
  const glm::vec2 to(soundPos.x - cameraPos.x, soundPos.z - cameraPos.z);
  const glm::vec2 ahead(cameraForward.x, cameraForward.z);
  const glm::vec2 right(cameraRight.x, cameraRight.z);
  if (glm::length(to) < 1e-4f || glm::length(ahead) < 1e-6f || glm::length(right) < 1e-6f) {
    return std::nullopt; // at the camera, or a camera looking straight down: nothing to tell
  }
  const float angle =
      std::atan2(glm::dot(glm::normalize(right), to), glm::dot(glm::normalize(ahead), to)) * kDegreesPerRadian;
  if (std::abs(angle) <= inViewAngle) {
    return std::nullopt;
  }
  if (std::abs(angle) > kBehindAngle) {
    return std::string("behind");
  }
  return std::string(angle > 0 ? "right" : "left");
}

std::string SoundCaptions::CaptionText(const std::string& text, const std::string& side) {
  if (side.empty()) {
    return "[" + text + "]";
  }
  return "[" + text + (side == "behind" ? " from behind" : " from the " + side) + "]";
}

void SoundCaptions::OnEnable() {
  StartWatching(*this);
  if (captionBox) {
    captionBox->SetActive(false);
  }
}

void SoundCaptions::OnDisable() {
  StopWatching();
}

void SoundCaptions::OnUpdate() {
  const std::vector<engine::HeardSound> heard = TakeHeard();
  if (!heard.empty() && SubtitleSettings::Read(engine::Prefs()).captions) {
    for (const engine::HeardSound& sound : heard) {
      if (const auto caption = CaptionFor(sound)) {
        Show(*caption);
      }
    }
  }
  if (captionBox && captionBox->ActiveSelf() && engine::Time::RealTime() >= shownUntil) {
    captionBox->SetActive(false);
  }
}

std::optional<std::string> SoundCaptions::CaptionFor(const engine::HeardSound& heard) const {
  const auto sound =
      std::find_if(sounds.begin(), sounds.end(), [&heard](const CaptionedSound& s) { return s.clip == heard.clip; });
  if (sound == sounds.end()) {
    return std::nullopt;
  }
  if (!sound->directional) {
    return CaptionText(sound->text, "");
  }
  // The player's own soldier and his guns, and a sound not placed in the world, have no
  // direction to tell.
  const MissionHooks* mission = MissionHooks::Current();
  const engine::GameObject* player = mission != nullptr ? mission->PlayerCharacter() : nullptr;
  const engine::GameObject* from = heard.from.Get();
  if (!heard.placed || (player != nullptr && from != nullptr && (from == player || from->IsChildOf(*player)))) {
    return std::nullopt;
  }
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) {
    return std::nullopt;
  }
  const engine::Transform& view = camera->GetTransform();
  if (const auto side = OutOfViewSide(heard.position, view.Position(), view.Forward(), view.Right(), inViewAngle)) {
    return CaptionText(sound->text, *side);
  }
  return std::nullopt;
}

void SoundCaptions::Show(const std::string& caption) {
  engine::Log::Info("caption: " + caption);
  captionLine.Require().text = caption;
  shownUntil = engine::Time::RealTime() + showFor;
  captionBox.Require().SetActive(true);
}

} // namespace game
