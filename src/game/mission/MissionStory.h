#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Routine.h"
#include "platform/engine/audio/AudioClip.h"

#include <string>

namespace game {

class AutoWriter_Orvik;
class GameManager;

// How a mission is told: voice-over lines typed into the subtitle box in time with the
// voice, sound cues, the black fade around a cut-scene, the opening video, and named
// animations on the soldier. The level scripts, the outcome and the bomb chain these
// one after another, each waiting for one to finish before starting the next. Every
// wait is scaled by the time scale at its start, so a line lasts the same real time in
// slow motion.
class MissionStory {
public:
  explicit MissionStory(GameManager& mission) : mission(mission) {}

  // The subtitle box goes, `initWait` passes, then `text` types over the length of
  // `voiceOver` while it plays; `pauseAfter` later the routine ends with the line
  // still shown. It works on the scene's mission (GameManager::Instance).
  engine::Routine PlaysubtitleWithAudio(float initWait, std::string text, engine::Asset<engine::AudioClip> voiceOver,
                                        float pauseAfter);
  // A cue without a subtitle, on this mission's speaker.
  engine::Routine PlaySound(float initWait, engine::Asset<engine::AudioClip> voiceOver, float pauseAfter);
  // Takes the subtitle box away after `initWait`.
  engine::Routine TurnOffText(float initWait);
  // After `initWait` the black overlay plays its fade for half a second, then both
  // overlays are off again.
  engine::Routine FadeInAndFadeOut(float initWait);
  // Watches the opening video: the skip button comes up 10 s after the check starts;
  // once the video has started and stopped (at its end, or skipped) its object goes
  // and the mission's music and ambience start.
  engine::Routine CheckVideoToBeCompleted();
  // The soldier's animator goes at once, without a blend, to the state `animation` of
  // its first layer.
  void PlaySpecificAnimation(const std::string& animation);

private:
  GameManager& mission;
};

} // namespace game
