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
// left]") for `showFor` seconds of real time after one of `sounds` starts. Captions
// stack, the latest at the bottom, up to `maxShown` (the oldest gives way), each for its
// own time; a sound captioned again while its line is up moves it to the bottom and
// restarts its time. While the game is paused (time nearly stopped) the captions are
// hidden and their time stands still; they come back with the game. A directional sound
// is captioned only while it was out of the camera's view as it started, with its side;
// the player's own soldier's sounds are never captioned. It reads the sounds that
// started once a frame and changes nothing about how they play.
class SoundCaptions : public engine::Component, private engine::SoundWatch {
public:
  static void Describe(engine::TypeDescription<SoundCaptions>& d);

  // The caption's box, shown while a caption is, and its line.
  engine::Ref<engine::GameObject> captionBox;
  engine::Ref<engine::Text> captionLine;
  std::vector<CaptionedSound> sounds;
  float showFor = 3.0f;
  int maxShown = 3;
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

  // The captions up now, oldest first.
  std::vector<std::string> Shown() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

private:
  // The caption `heard` gets, if any.
  std::optional<std::string> CaptionFor(const engine::HeardSound& heard) const;
  void Show(const std::string& caption);
  // The box and its line as the captions up now make them.
  void Refresh();

  struct Caption {
    std::string text;
    double left; // seconds of unpaused real time
  };
  std::vector<Caption> captions;
};

} // namespace game
