#include "game/frontend/SoundCaptions.h"

#include "game/frontend/SubtitleSettings.h"
#include "game/kit/MissionHooks.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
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
                                                        const glm::vec3& cameraForward, float inViewAngle) {
  const glm::vec2 to(soundPos.x - cameraPos.x, soundPos.z - cameraPos.z);
  const glm::vec2 ahead(cameraForward.x, cameraForward.z);
  if (glm::length(to) < 1e-4f || glm::length(ahead) < 1e-6f) {
    return std::nullopt; // at the camera, or a camera looking straight down: nothing to tell
  }
  // Clockwise seen from above, right of the view positive: right is up x forward.
  const float across = ahead.y * to.x - ahead.x * to.y;
  const float along = glm::dot(ahead, to);
  const float angle = std::atan2(across, along) * kDegreesPerRadian;
  if (std::abs(angle) <= inViewAngle) {
    return std::nullopt;
  }
  if (std::abs(angle) > kBehindAngle) {
    return std::string("behind");
  }
  return std::string(angle > 0 ? "right" : "left");
}

std::string SoundCaptions::CaptionText(const std::string& text, const std::string& side) {
  return side.empty() ? "[" + text + "]" : "[" + text + " \u2014 " + side + "]";
}

void SoundCaptions::OnEnable() {
  engine::SoundWatch::Watch(*this);
  if (captionBox) {
    captionBox->SetActive(false);
  }
}

void SoundCaptions::OnDisable() {
  engine::SoundWatch::Unwatch(*this);
}

void SoundCaptions::OnUpdate() {
  if (captionBox && captionBox->ActiveSelf() && engine::Time::RealTime() >= shownUntil) {
    captionBox->SetActive(false);
  }
}

void SoundCaptions::SoundStarted(engine::AudioSource& source, const engine::AudioClip& clip) {
  const auto sound =
      std::find_if(sounds.begin(), sounds.end(), [&clip](const CaptionedSound& s) { return s.clip == clip.Name(); });
  if (sound == sounds.end() || !SubtitleSettings::Read(engine::Prefs()).captions) {
    return;
  }
  if (!sound->directional) {
    Show(CaptionText(sound->text, ""));
    return;
  }
  const MissionHooks* mission = MissionHooks::Current();
  const engine::GameObject* player = mission != nullptr ? mission->PlayerCharacter() : nullptr;
  const engine::GameObject& from = source.Owner();
  if (player != nullptr && (&from == player || from.IsChildOf(*player))) {
    return;
  }
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) {
    return;
  }
  const engine::Transform& view = camera->GetTransform();
  if (const auto side = OutOfViewSide(from.transform.Position(), view.Position(), view.Forward(), inViewAngle)) {
    Show(CaptionText(sound->text, *side));
  }
}

void SoundCaptions::Show(const std::string& caption) {
  captionLine.Require().text = caption;
  shownUntil = engine::Time::RealTime() + showFor;
  captionBox.Require().SetActive(true);
}

} // namespace game
