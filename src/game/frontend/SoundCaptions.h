#pragma once

#include "game/frontend/CaptionedSound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/SoundWatch.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace game {

// Captions for the sounds that carry meaning, when the player turned them on: a short
// line above the subtitle box ("[Enemy alert]", "[Bomb beeping]", "[Gunfire from the
// left]") for `showFor` seconds of real time after one of `sounds` starts, the latest
// one shown. A directional sound is captioned only while it was out of the camera's view
// as it started, with its side; the player's own soldier's sounds are never captioned.
// It reads the sounds that started once a frame and changes nothing about how they play.
class SoundCaptions : public engine::Component, private engine::SoundWatch {
public:
  static void Describe(engine::TypeDescription<SoundCaptions>& d);

  // The caption's box, shown while a caption is, and its line.
  engine::Ref<engine::GameObject> captionBox;
  engine::Ref<engine::Text> captionLine;
  std::vector<CaptionedSound> sounds;
  float showFor = 3.0f;
  // Half the angle, in degrees on the ground plane, within which a source counts as in view.
  float inViewAngle = 40.0f;

  // Where a sound at `soundPos` comes from, seen from a camera at `cameraPos` facing
  // `cameraForward` with `cameraRight` to its right, on the ground plane: nothing while it
  // is within `inViewAngle` of the view's centre, else "left", "right" or "behind" (more
  // than 135 degrees off).
  static std::optional<std::string> OutOfViewSide(const glm::vec3& soundPos, const glm::vec3& cameraPos,
                                                  const glm::vec3& cameraForward, const glm::vec3& cameraRight,
                                                  float inViewAngle);
  // "[text]", "[text from the left]" (or right), "[text from behind]".
  static std::string CaptionText(const std::string& text, const std::string& side);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

private:
  // The caption `heard` gets, if any.
  std::optional<std::string> CaptionFor(const engine::HeardSound& heard) const;
  void Show(const std::string& caption);

  double shownUntil = 0.0;
};

} // namespace game
