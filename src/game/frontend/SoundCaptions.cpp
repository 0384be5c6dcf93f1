#include "game/frontend/SoundCaptions.h"

#include "game/frontend/SubtitleBoxStyle.h"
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
// Time running slower than this is the game paused (pausing sets the scale to almost 0;
// the death's slow motion runs at 0.4).
constexpr double kPausedScale = 0.01;

} // namespace

void SoundCaptions::Describe(engine::TypeDescription<SoundCaptions>& d) {
  d.Field("captionBox", &SoundCaptions::captionBox);
  d.Field("captionLine", &SoundCaptions::captionLine);
  d.Field("sounds", &SoundCaptions::sounds);
  d.Field("showFor", &SoundCaptions::showFor);
  d.Field("maxShown", &SoundCaptions::maxShown);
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

std::vector<std::string> SoundCaptions::Shown() const {
  std::vector<std::string> texts;
  for (const Caption& c : captions) {
    texts.push_back(c.text);
  }
  return texts;
}

void SoundCaptions::OnEnable() {
  StartWatching(*this);
  captions.clear();
  if (captionBox) {
    captionBox->SetActive(false);
  }
}

void SoundCaptions::OnDisable() {
  StopWatching();
}

void SoundCaptions::OnUpdate() {
  const std::vector<engine::HeardSound> heard = TakeHeard();
  bool changed = false;
  if (!heard.empty() && SubtitleSettings::Read(engine::Prefs(), false).captions) {
    for (const engine::HeardSound& sound : heard) {
      if (const auto caption = CaptionFor(sound)) {
        Show(*caption);
        changed = true;
      }
    }
  }
  if (engine::Time::Scale() < kPausedScale) {
    if (captionBox && captionBox->ActiveSelf()) {
      captionBox->SetActive(false);
    }
    return;
  }
  const double dt = engine::Time::RealDeltaTime();
  const auto before = captions.size();
  for (Caption& c : captions) {
    c.left -= dt;
  }
  std::erase_if(captions, [](const Caption& c) { return c.left <= 0.0; });
  if (changed || captions.size() != before || (captionBox && captionBox->ActiveSelf() == captions.empty())) {
    Refresh();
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
  // A line already up only moves down and starts its time again: the log says each line
  // once while it stays up (a burst of fire is one line, not one a shot).
  if (std::erase_if(captions, [&caption](const Caption& c) { return c.text == caption; }) == 0) {
    engine::Log::Info("caption: " + caption);
  }
  // The time of this frame is still to be taken off, as it is from every caption up.
  captions.push_back(Caption{caption, showFor + engine::Time::RealDeltaTime()});
  while (static_cast<int>(captions.size()) > std::max(1, maxShown)) {
    captions.erase(captions.begin());
  }
}

void SoundCaptions::Refresh() {
  if (captions.empty()) {
    if (captionBox) {
      captionBox->SetActive(false);
    }
    return;
  }
  std::string text;
  for (const Caption& c : captions) {
    text += (text.empty() ? "" : "\n") + c.text;
  }
  captionLine.Require().text = text;
  engine::GameObject& box = captionBox.Require();
  if (auto* style = box.GetComponent<SubtitleBoxStyle>()) {
    style->lines = static_cast<int>(captions.size());
    if (box.ActiveSelf()) {
      style->Apply();
    }
  }
  box.SetActive(true); // a box coming up is restyled as it does
}

} // namespace game
