#pragma once

namespace game {

class GameManager;

// The settings the mission applies when its cover comes off and again on every resume:
// the sound groups and volumes, the shooting settings, the look pad's sensitivities and
// the look choices the renderer honours (frame rate, shadows), all from the preferences.
class MissionSettings {
public:
  explicit MissionSettings(GameManager& mission) : mission(mission) {}

  // Sound, then shooting, then swipe, then look.
  void ApplyAll();
  // Master sound off silences everything through the listener and leaves the sources
  // alone; with it on, the music (and the videos' sound) and the effects get their own
  // volumes when their groups are on.
  void ApplySound();
  // Aim assist is always on in a mission; automatic shooting follows the setting.
  void ApplyShooting();
  // The look pad, if the scene has one, re-reads its sensitivities.
  void ApplySwipe();
  // The stored frame rate and shadows (LookSettings).
  void ApplyLook();

private:
  GameManager& mission;
};

} // namespace game
