/*
 * Stages the spoken and shown parts of a mission as routines whose waits follow the time scale, so
 * a voice line gets its full length in slow motion too. What a routine needs after a wait comes
 * from its own frame or from a new lookup of the mission, not from this object. All subtitles
 * share one line and its box: a new subtitle takes them over, and they stay up until the next one
 * or TurnOffText hides them.
 */
#include "game/mission/MissionStory.h"

#include "game/frontend/AutoWriter_Orvik.h"
#include "game/frontend/SubtitleSettings.h"
#include "game/mission/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/video/VideoPlayer.h"

namespace game {
namespace {

// How long the black overlay shows, and how long after the check starts the opening
// video may be skipped, in seconds of real time.
constexpr double kFadeWait = 0.5;
constexpr double kSkipAfter = 10.0;

GameManager& SceneMission() {
  return GameManager::Instance.Require();
}

// The subtitle box: the typewriter's parent.
engine::GameObject& SubtitleBox(const AutoWriter_Orvik& line) {
  engine::GameObject* box = line.Owner().Parent();
  if (box == nullptr) {
    throw engine::MissingReference("the subtitle line " + line.Owner().Path() + " has no subtitle box around it");
  }
  return *box;
}

// The line stops typing and its box goes.
void HideLine(AutoWriter_Orvik& line) {
  line.SetEnabled(false);
  line.TextActive = false;
  SubtitleBox(line).SetActive(false);
}

} // namespace

// The text and the clip are taken by value because the routine still reads them after its first
// wait, when a caller's temporaries may be gone.
engine::Routine MissionStory::PlaysubtitleWithAudio(float initWait, std::string text,
                                                    engine::Asset<engine::AudioClip> voiceOver, float pauseAfter) {
  // The previous subtitle goes at once, not after initWait.
  HideLine(*SceneMission().likhLyBhai);
  co_await engine::WaitScaled(initWait);

  const double length = voiceOver->Length();
  {
    GameManager& scene = SceneMission();
    AutoWriter_Orvik& line = *scene.likhLyBhai;
    line.ResetReadOut();
    // With speaker names on, the line says who speaks it ("Control: ...").
    text = SubtitleSettings::Read(engine::Prefs()).Spoken(text, voiceOver->Name());
    // The speaker's name is already in, so the interval below spreads the voice over it too. A 4 s
    // clip and a text length of 40 at scale 0.4 give 0.4 x 4 / 40 = 0.04 game seconds a step,
    // which is 0.1 real seconds, and 40 steps fill the 4 s.
    line.MyTextFile = text;
    // The typing ends as the voice does, counted in the game time of this time scale.
    line.TypeInterval = static_cast<float>(engine::Time::Scale() * length / TextLengthOf(text));
    SubtitleBox(line).SetActive(true);
    line.SetEnabled(true);
    line.TextActive = true;
    scene.apnaPlayer->PlayOneShot(voiceOver);
  }
  co_await engine::WaitScaled(length);
  co_await engine::WaitScaled(pauseAfter);
}

engine::Routine MissionStory::PlaySound(float initWait, engine::Asset<engine::AudioClip> voiceOver, float pauseAfter) {
  const engine::Ref<GameManager> self(&mission);
  co_await engine::WaitScaled(initWait);
  self->apnaPlayer->PlayOneShot(voiceOver);
  co_await engine::WaitScaled(voiceOver->Length());
  co_await engine::WaitScaled(pauseAfter);
}

engine::Routine MissionStory::TurnOffText(float initWait) {
  co_await engine::WaitScaled(initWait);
  HideLine(*SceneMission().likhLyBhai);
}

engine::Routine MissionStory::FadeInAndFadeOut(float initWait) {
  co_await engine::WaitScaled(initWait);
  {
    GameManager& scene = SceneMission();
    scene.blackOut->Owner().SetActive(true);
    scene.blackOut->Play();
  }
  co_await engine::WaitScaled(kFadeWait);
  GameManager& scene = SceneMission();
  scene.blackOut->Owner().SetActive(false);
  scene.whiteOut->Owner().SetActive(true);
  scene.whiteOut->Play();
  scene.whiteOut->Owner().SetActive(false);
}

engine::Routine MissionStory::CheckVideoToBeCompleted() {
  const engine::Ref<GameManager> self(&mission);
  co_await engine::WaitScaled(kSkipAfter);

  self->skipButton->SetActive(true);
  const engine::Ref<engine::VideoPlayer> video = self->video;
  // A video that has not begun is not playing either, so waiting for the stop alone could end at
  // once; a frame past 0 shows that it has begun.
  auto started = [video] { return video->CurrentFrame() > 0; };
  co_await engine::WaitUntil(started);
  // It ended, or the skip button stopped it.
  auto stopped = [video] { return !video->IsPlaying(); };
  co_await engine::WaitUntil(stopped);

  self->videoObj->SetActive(false);
  self->gameplayMusic->loop = true;
  self->gameplayMusic->Play();
  self->gamePlaySFX->loop = true;
  self->gamePlaySFX->Play();
}

void MissionStory::PlaySpecificAnimation(const std::string& animation) {
  // The search takes in the soldier's children; a soldier without an animator is an error that
  // names his path, not a skipped animation.
  engine::Animator* animator = mission.character->GetComponentInChildren<engine::Animator>();
  if (animator == nullptr) {
    throw engine::MissingReference("the soldier " + mission.character->Path() + " has no animator");
  }
  animator->Play(animation, 0);
}

} // namespace game
