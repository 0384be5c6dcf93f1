/*
 * Runs the base map, from the opening orbit to the change of scene. GoToBase clears what the last
 * choice left, aims the camera and starts CheckLerp, which waits while OnFixedStep makes the move.
 * On arrival CheckLerp compares the base with the unlocked one and shows the lock notice, the
 * briefing (PlayInfo) or the completed notice with a replay offer (PlayAgain). The stored routine
 * handles let a new choice stop the steps still running, and the skip and replay buttons only
 * raise flags that waiting routines poll.
 */
#include "game/frontend/CameraEffectsController.h"

#include "game/ambience/RotateAround.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/AutoWriter.h"
#include "game/frontend/AutoWriter_Orvik.h"
#include "game/frontend/SoundsController_LevelMap.h"
#include "game/frontend/SubtitleSettings.h"
#include "game/frontend/TypewriterText.h"
#include "game/services/AllAdsSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/fx/GlitchEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

// The map's scene changes wait this many frames' worth of time.
constexpr double kLeaveDelayFrames = 3.0;
// The portrait glitches this long; the canvas shows this long after the map opens.
constexpr double kGlitchTime = 3.0;
constexpr double kCanvasDelay = 1.0;
// The skip button comes this long (scaled) after the first line starts, the replay
// button this long after a completed notice; the lines start after the location text
// has had its head start.
constexpr double kSkipDelay = 5.0;
constexpr double kReplayDelay = 2.0;
constexpr double kLinesDelay = 2.5;
// Bases up to this one show the target alone; later ones the two extra portraits too.
constexpr int kLastBaseWithoutExtras = 7;
// Places in captKiTasverain, the list that also holds each base's own portrait at n - 1, so a base
// past the limit above needs at least ten entries there.
constexpr std::size_t kExtraPortrait0 = 8;
constexpr std::size_t kExtraPortrait1 = 9;

// A missing child throws, while a child without the wanted component gives the callers a null that
// they test for.
engine::GameObject& Child(const engine::Ref<engine::GameObject>& button, const char* name) {
  engine::GameObject* child = button.Require().FindByPath(name);
  if (child == nullptr) {
    throw engine::MissingReference(button->Path() + " has no child " + name);
  }
  return *child;
}

engine::Tween* IndicatorTween(const engine::Ref<engine::GameObject>& button) {
  return Child(button, "BaseIndicator").GetComponent<engine::Tween>();
}

// The tween has to stay playable: TypingCompleteEffects later plays the chosen base's indicator
// again.
void HoldStill(engine::Tween& tween) {
  tween.Pause();
  tween.autoPlay = false;
  tween.autoKill = false;
}

// Two floats equal but for rounding.
bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger value but at least 0.00001, so it is 0.0001 near
  // 100 and the floor takes over below 10.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-5f);
}

// The first typewriter of the text-asset kind shown on or below a panel.
AutoWriter* FirstShownWriter(const engine::GameObject& panel) {
  return panel.GetComponentInChildren<AutoWriter>(engine::Search::ActiveOnly);
}

SoundsController_LevelMap* Sounds() {
  return SoundsController_LevelMap::Instance.Get();
}

} // namespace

void CameraEffectsController::Describe(engine::TypeDescription<CameraEffectsController>& d) {
  d.Field("baseButtons", &CameraEffectsController::baseButtons);
  d.Field("camPos", &CameraEffectsController::camPos);
  d.Field("centerPoints", &CameraEffectsController::centerPoints);
  d.Field("rotateSpeed", &CameraEffectsController::rotateSpeed);
  d.Field("canvas", &CameraEffectsController::canvas);
  d.Field("lockPanel", &CameraEffectsController::lockPanel);
  d.Field("deatilsPanel", &CameraEffectsController::deatilsPanel);
  d.Field("completedPanel", &CameraEffectsController::completedPanel);
  d.Field("cam", &CameraEffectsController::cam);
  d.Field("firstlerpSpeed", &CameraEffectsController::firstlerpSpeed);
  d.Field("lerpSpeed", &CameraEffectsController::lerpSpeed);
  d.Field("rogerButton", &CameraEffectsController::rogerButton);
  d.Field("skipButton", &CameraEffectsController::skipButton);
  d.Field("playButton", &CameraEffectsController::playButton);
  d.Field("loadingPanel", &CameraEffectsController::loadingPanel);
  d.Field("glitchMaterial", &CameraEffectsController::glitchMaterial);
  d.Field("captKiTasverain", &CameraEffectsController::captKiTasverain);
  d.Field("baseTitles", &CameraEffectsController::baseTitles);
  d.Field("locationDataTextAssets", &CameraEffectsController::locationDataTextAssets);
  d.Field("baseimg", &CameraEffectsController::baseimg);
  d.Field("subLineBnao", &CameraEffectsController::subLineBnao);
  d.Operation("GoToBase", &CameraEffectsController::GoToBase);
  d.Operation("LoadGame", &CameraEffectsController::LoadGame);
  d.Operation("BackToMain", &CameraEffectsController::BackToMain);
  // The cast picks the overload without arguments, the button's call; the one that takes a base
  // number is the routine.
  d.Operation("SkipIntro", static_cast<void (CameraEffectsController::*)()>(&CameraEffectsController::SkipIntro));
  d.Operation("PlayAgain", static_cast<void (CameraEffectsController::*)()>(&CameraEffectsController::PlayAgain));
  d.Operation("TypingCompleteEffects", &CameraEffectsController::TypingCompleteEffects);
  d.Operation("GameTesting", &CameraEffectsController::GameTesting);
}
REGISTER_COMPONENT(CameraEffectsController);

void CameraEffectsController::OnCreate() {
  Instance = this;
  BaseMapHook::Register(*this);
  engine::Time::SetScale(1.0);
}

int CameraEffectsController::UnlockedBase() const {
  return GetInt(engine::Prefs(), keys::CurrentBaseLock);
}

// The opening: the overview orbit, the open bases' indicators, the map's sound, and
// the roger button's listener.
void CameraEffectsController::OnStart() {
  lerpTimed = 0;
  isLerping = false;
  StartRoutine(ChangeCameraEffects());
  glitching = false;
  // The stored progress may be higher than the number of buttons: with 10 buttons and base 12
  // unlocked, 10 indicators change.
  const int open = std::min(UnlockedBase(), static_cast<int>(baseButtons.size()));
  for (int i = 0; i < open; ++i) {
    engine::Image* indicator =
        Child(baseButtons.at(static_cast<std::size_t>(i)), "BaseIndicator").GetComponent<engine::Image>();
    if (indicator != nullptr) {
      indicator->sprite = baseimg;
    }
  }
  if (Sounds() != nullptr) {
    Sounds()->PlaySFXSound(Sounds()->mapShift);
  }
  if (auto* roger = rogerButton.Require().GetComponent<engine::Button>()) {
    roger->onClick.AddListener([this] { LoadGame(); });
  }
}

// Entry 0 is the overview and entry n is base n, so centerPoints and rotateSpeed each need one
// entry more than there are bases. A camera without a RotateAround is left as it is.
void CameraEffectsController::SetOrbit(int entry) {
  auto* orbit = cam.Require().GetComponent<RotateAround>();
  if (orbit == nullptr) {
    return;
  }
  orbit->target = centerPoints.at(static_cast<std::size_t>(entry)).Get();
  orbit->speed = rotateSpeed.at(static_cast<std::size_t>(entry));
  orbit->SetEnabled(true);
}

engine::Routine CameraEffectsController::ChangeCameraEffects() {
  engine::GameObject& camera = cam.Require();
  const engine::GameObject& overview = camPos.at(0).Require();
  camera.transform.SetPosition(overview.transform.Position());
  camera.transform.SetRotation(overview.transform.Rotation());
  SetOrbit(0);
  if (auto* tween = camera.GetComponent<engine::Tween>()) {
    tween->Play();
  }
  if (auto* filter = camera.GetComponent<fx::GlitchEffect>()) {
    filter->SetEnabled(false);
  }
  co_await engine::WaitSeconds(kCanvasDelay);
  canvas.Require().SetActive(true);
  if (Sounds() != nullptr) {
    Sounds()->SetButtonEffects();
  }
  for (const auto& button : baseButtons) {
    if (engine::Tween* tween = IndicatorTween(button)) {
      HoldStill(*tween);
    }
  }
}

// Bases count from 1. Base 3 has its button at entry 2 of baseButtons but its viewpoint at entry 3
// of camPos, whose entry 0 is the overview.
void CameraEffectsController::GoToBase(int baseNumber) {
  const int n = baseNumber;
  // Choosing the current base again does nothing, so its briefing is not restarted; 0 means that
  // no base has been chosen yet.
  if (currentBase != 0 && currentBase == n) {
    return;
  }
  currentBase = n;
  for (const auto& button : baseButtons) {
    if (auto* highlight = Child(button, "buttonHighlighter").GetComponent<engine::Image>()) {
      highlight->SetEnabled(false);
    }
  }
  if (auto* highlight =
          Child(baseButtons.at(static_cast<std::size_t>(n - 1)), "buttonHighlighter").GetComponent<engine::Image>()) {
    highlight->SetEnabled(true);
  }
  completedPanel.Require().SetActive(false);
  lockPanel.Require().SetActive(false);
  deatilsPanel.Require().SetActive(false);
  skipButton.Require().SetActive(false);
  rogerButton.Require().SetActive(false);
  playButton.Require().SetActive(false);
  if (Sounds() != nullptr && Sounds()->sfxSounds) {
    Sounds()->sfxSounds->Stop();
  }
  // The buttons stay locked during the flight, and CheckLerp unlocks them on arrival.
  for (const auto& button : baseButtons) {
    if (auto* control = button.Require().GetComponent<engine::Button>()) {
      control->SetInteractable(false);
    }
  }
  // The panels have just been hidden, so the search has to include inactive objects. CheckLerp or
  // PlayInfo sets TextActive again on the writer it needs.
  for (const engine::GameObject* panel : {lockPanel.Get(), completedPanel.Get(), deatilsPanel.Get()}) {
    for (AutoWriter* writer : panel->GetComponentsInChildren<AutoWriter>(engine::Search::IncludeInactive)) {
      writer->TextActive = false;
      writer->ResetReadOut();
    }
  }
  // These stop before the new move starts; an old CheckLerp still waiting would otherwise wake on
  // the new arrival and show the panel of its own base.
  StopRoutine(playInfo);
  StopRoutine(lerping);
  // The skip and replay offers belong to the base left behind.
  StopRoutine(skipping);
  StopRoutine(replaying);
  rogerButton->SetActive(false);
  lockPanel->SetActive(false);
  deatilsPanel->SetActive(false);

  if (Sounds() != nullptr) {
    Sounds()->PlaySFXSound(Sounds()->camShift);
  }
  engine::GameObject& camera = cam.Require();
  // The orbit and the tween are switched off so that they do not work against the move in
  // OnFixedStep; CheckLerp brings both back.
  if (auto* orbit = camera.GetComponent<RotateAround>()) {
    orbit->SetEnabled(false);
  }
  if (auto* tween = camera.GetComponent<engine::Tween>()) {
    tween->Pause();
    tween->SetEnabled(false);
  }
  // The target and isLerping must be set before CheckLerp starts, because it takes a false
  // isLerping as having arrived and would open the panel at once.
  targetTrans = camPos.at(static_cast<std::size_t>(n)).Get();
  isLerping = true;
  StartRoutine(PlayingGlitchSound());
  lerping = StartRoutine(CheckLerp(n));
  // TypingCompleteEffects reads this number back to find the chosen button.
  SetInt(engine::Prefs(), keys::BaseNumberCheck, n);
  for (std::size_t i = 0; i < baseButtons.size(); ++i) {
    auto* indicator = Child(baseButtons[i], "BaseIndicator").GetComponent<engine::Image>();
    const bool chosen = static_cast<int>(i) + 1 == n;
    if (indicator != nullptr) {
      indicator->color = engine::Color{1.0f, 1.0f, 1.0f, chosen ? 1.0f : 0.5f};
    }
    if (chosen) {
      SetString(engine::Prefs(), keys::BaseName, baseButtons[i]->name);
    }
  }
}

// The camera's move: every step goes the share t of the way that is left, so it
// slows down as it closes in; t grows by the rate of the move.
void CameraEffectsController::OnFixedStep() {
  if (!isLerping || !targetTrans || !cam) {
    return;
  }
  engine::Transform& camera = cam->transform;
  const engine::Transform& target = targetTrans->transform;
  // The first step moves nothing, as t starts at 0. At a rate of 0.5 and a fixed step of 0.02 s, t
  // grows by 0.01: the next steps cover 1%, then 2% of what is left, and the move ends after about
  // 100 steps.
  const float share = std::clamp(static_cast<float>(t), 0.0f, 1.0f);
  camera.SetPosition(camera.Position() + (target.Position() - camera.Position()) * share);
  camera.SetRotation(glm::slerp(camera.Rotation(), target.Rotation(), share));
  // lerpTimed is raised on arrival, so firstlerpSpeed holds until the camera has reached a base
  // for the first time.
  const float rate = lerpTimed == 0 ? firstlerpSpeed : lerpSpeed;
  t = t + rate * static_cast<float>(engine::Time::FixedDeltaTime());
  // Clearing isLerping also ends the wait in CheckLerp.
  if (t >= 1.0f) {
    isLerping = false;
    t = 0.0f;
  }
}

engine::Routine CameraEffectsController::CheckLerp(int n) {
  for (const auto& writer : subLineBnao) {
    writer.Require().Owner().SetActive(false);
  }
  auto arrived = [this] {
    return !isLerping ||
           (cam && targetTrans &&
            Approximately(glm::length(cam->transform.Position()), glm::length(targetTrans->transform.Position())));
  };
  co_await engine::WaitUntil(arrived);
  // The wait can end while OnFixedStep is still moving the camera. Left running, the move would
  // pull against the orbit started below, and a leftover t would make the next move begin with a
  // jump.
  isLerping = false;
  t = 0.0f;
  engine::RenderSettings::SetFog(true);
  lerpTimed += 1;
  SetOrbit(n);
  if (auto* tween = cam.Require().GetComponent<engine::Tween>()) {
    tween->SetEnabled(true);
    tween->Play();
  }
  for (const auto& button : baseButtons) {
    if (auto* control = button.Require().GetComponent<engine::Button>()) {
      control->SetInteractable(true);
    }
  }
  // With base 5 unlocked, base 6 gets the lock notice, base 5 its briefing, and base 4 the
  // completed notice with the offer to replay.
  const int unlocked = UnlockedBase();
  if (n > unlocked) {
    // The panel is shown before its writer is looked up, because FirstShownWriter finds active
    // objects only.
    lockPanel.Require().SetActive(true);
    if (AutoWriter* writer = FirstShownWriter(*lockPanel)) {
      writer->TextActive = true;
    }
    deatilsPanel.Require().SetActive(false);
  } else if (n == unlocked) {
    playInfo = StartRoutine(PlayInfo(n));
  } else {
    playButton.Require().SetActive(false);
    engine::GameObject& panel = completedPanel.Require();
    if (auto* picture = panel.GetComponentInChildren<engine::RawImage>(engine::Search::IncludeInactive)) {
      picture->texture = captKiTasverain.at(static_cast<std::size_t>(n - 1));
    }
    lockPanel.Require().SetActive(false);
    deatilsPanel.Require().SetActive(false);
    panel.SetActive(true);
    if (AutoWriter* writer = FirstShownWriter(panel)) {
      writer->TextActive = true;
    }
    for (engine::Tween* tween : panel.GetComponentsInChildren<engine::Tween>(engine::Search::IncludeInactive)) {
      tween->Restart();
      tween->Play();
    }
    // The handle is kept so that GoToBase can withdraw the replay offer when another base is
    // chosen.
    replaying = StartRoutine(PlayAgain(n));
  }
}

// The portrait is the first raw image found in the details panel, hidden ones included, so the
// order of the panel's children matters.
engine::RawImage& CameraEffectsController::Portrait() const {
  auto* portrait = deatilsPanel.Require().GetComponentInChildren<engine::RawImage>(engine::Search::IncludeInactive);
  if (portrait == nullptr) {
    throw engine::MissingReference(deatilsPanel->Path() + " has no portrait");
  }
  return *portrait;
}

engine::Routine CameraEffectsController::PlayInfo(int n) {
  for (const auto& button : baseButtons) {
    if (engine::Tween* tween = IndicatorTween(button)) {
      tween->Pause();
    }
  }
  lockPanel.Require().SetActive(false);
  deatilsPanel.Require().SetActive(true);
  completedPanel.Require().SetActive(false);
  StartRoutine(Glitichting(n));
  // Held as a reference that can be tested, because the waits below span many frames; Require
  // looks at it again after each of them.
  const engine::Ref<AutoWriter_Orvik> w =
      deatilsPanel->GetComponentInChildren<AutoWriter_Orvik>(engine::Search::IncludeInactive);

  if (auto* location = Portrait().Owner().GetComponentInChildren<AutoWriter>(engine::Search::IncludeInactive)) {
    location->MyTextFile = {};
    location->ResetReadOut();
    location->TextActive = false;
    // A typewriter reads its text when it is enabled, so the new text goes in while the writer is
    // off.
    location->SetEnabled(false);
    location->MyTextFile = locationDataTextAssets.at(static_cast<std::size_t>(n - 1));
    location->TextActive = true;
    location->SetEnabled(true);
  }
  co_await engine::WaitScaled(kLinesDelay);

  // Runs beside the lines and not before them, so the player can break off the briefing while it
  // plays. The handle lets GoToBase cancel the offer.
  skipping = StartRoutine(SkipIntro(n));
  AutoWriter_Orvik& writer = w.Require();
  writer.MyTextFile = std::string();
  writer.ResetReadOut();
  writer.TextActive = false;
  writer.SetEnabled(false);

  const BaseSubtitles& lines = baseTitles.at(static_cast<std::size_t>(n - 1));
  // The line box takes the subtitle size and background itself (its SubtitleBoxStyle);
  // the speakers' names are the player's choice too.
  const bool speakerNames = SubtitleSettings::Read(engine::Prefs()).speakerNames;
  // Each line is awaited, so the next starts only when the voice of the last has had its time. The
  // voices are read with at(), so a line without an entry there throws, whereas a missing speaker
  // is allowed.
  for (std::size_t i = 0; i < lines.subTitles.size(); ++i) {
    co_await PlaysubtitleWithAudio(w, 0.0f, lines.Shown(i, speakerNames), lines.baseTitlesSFX.at(i), 0.0f);
  }
  skipButton.Require().SetActive(false);
  rogerButton.Require().SetActive(true);
}

// The text and the references are taken by value, since a coroutine keeps its own copy of such
// parameters across its waits.
engine::Routine CameraEffectsController::PlaysubtitleWithAudio(engine::Ref<AutoWriter_Orvik> likhyGaKon, float initWait,
                                                               std::string text,
                                                               engine::Asset<engine::AudioClip> voiceOver,
                                                               float pauseAfter) {
  {
    // The plain reference lives only inside this block; after a wait the writer is fetched anew,
    // as it may have been destroyed meanwhile.
    AutoWriter_Orvik& writer = likhyGaKon.Require();
    writer.SetEnabled(false);
    writer.TextActive = false;
    writer.Owner().SetActive(false);
    writer.ResetReadOut();
  }
  co_await engine::WaitScaled(initWait);

  const double length = voiceOver.Require().Length();
  {
    AutoWriter_Orvik& writer = likhyGaKon.Require();
    writer.ResetReadOut();
    writer.MyTextFile = text;
    // The typing lasts as long as the voice, in the game time of this time scale.
    const int characters = std::max(1, TextLengthOf(text));
    // A voice of 4 s over 80 characters gives 0.05 s per character at time scale 1 and 0.025 s at
    // 0.5. The count is at least 1, so an empty line does not divide by zero.
    writer.TypeInterval = static_cast<float>(engine::Time::Scale() * length / characters);
    writer.SetEnabled(true);
    writer.TextActive = true;
    writer.Owner().SetActive(true);
    if (Sounds() != nullptr) {
      Sounds()->sfxSounds.Require().PlayOneShot(voiceOver);
    }
  }
  co_await engine::WaitScaled(length);
  co_await engine::WaitScaled(pauseAfter);
  // Hides the line box between lines and after the last one.
  likhyGaKon.Require().Owner().SetActive(false);
}

// Switching on tints the picture and enters it in `glitched`, the list OnUpdate distorts.
// Switching off has to restore the texture rectangle too, as OnUpdate may have left it shifted.
void CameraEffectsController::WearGlitch(engine::RawImage& picture, bool on) {
  if (on) {
    picture.color = glitchMaterial ? glitchMaterial->GetColor() : engine::Color::White();
    glitched.emplace_back(&picture);
  } else {
    picture.color = engine::Color::White();
    picture.uvRect = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Removes every entry of this picture, so one entered twice is cleared in one go, along with
    // entries whose picture is gone.
    std::erase_if(glitched, [&](const auto& p) { return p.Get() == &picture || !p; });
  }
}

// A picture wearing the glitch material jumps and tears a little every frame, the way
// the material's distortion looks.
void CameraEffectsController::OnUpdate() {
  const std::uint64_t frame = engine::Time::FrameCount();
  for (const auto& picture : glitched) {
    if (engine::RawImage* p = picture.Get()) {
      // The frame number is scrambled into a value from 0 to 0.99, the same for each picture in
      // that frame. Up to 0.8 the picture rests; 0.85 shifts it sideways by 0.015, and 0.95 shifts
      // it by 0.045 and also vertically by 0.04.
      const float jump = static_cast<float>(((frame * 2654435761u) >> 7) % 100) / 100.0f;
      p->uvRect = glm::vec4(jump > 0.8f ? (jump - 0.8f) * 0.3f : 0.0f, jump > 0.9f ? 0.04f : 0.0f, 1.0f, 1.0f);
    }
  }
}

engine::Routine CameraEffectsController::Glitichting(int n) {
  engine::RawImage& portrait = Portrait();
  portrait.texture = captKiTasverain.at(static_cast<std::size_t>(n - 1));
  WearGlitch(portrait, true);
  engine::GameObject& owner = portrait.Owner();
  // Base 7 hides the two extra portraits and base 8 shows them. They are the first two children of
  // the portrait's object, which must therefore exist for any base.
  const bool extras = n > kLastBaseWithoutExtras;
  for (std::size_t k = 0; k < 2; ++k) {
    engine::GameObject& child = owner.Child(k);
    child.SetActive(extras);
    if (extras) {
      if (auto* picture = child.GetComponent<engine::RawImage>()) {
        picture->texture = captKiTasverain.at(k == 0 ? kExtraPortrait0 : kExtraPortrait1);
        WearGlitch(*picture, true);
      }
    }
  }
  owner.SetActive(true);
  // Set before the sound routine starts, because its loop tests the flag at once and would end
  // without a sound.
  glitching = true;
  StartRoutine(PlayingGlitchSound());
  co_await engine::WaitSeconds(kGlitchTime);
  WearGlitch(portrait, false);
  if (extras) {
    for (std::size_t k = 0; k < 2; ++k) {
      if (auto* picture = owner.Child(k).GetComponent<engine::RawImage>()) {
        WearGlitch(*picture, false);
      }
    }
  }
  // Ends the loop in PlayingGlitchSound at its next test.
  glitching = false;
}

engine::Routine CameraEffectsController::PlayingGlitchSound() {
  while (glitching) {
    SoundsController_LevelMap* sounds = Sounds();
    if (sounds == nullptr) {
      // Without a sound controller the loop must still give up the frame, or it would spin without
      // end and freeze the game.
      co_await engine::NextFrame();
      continue;
    }
    sounds->StartRoutine(sounds->GlitchEffects());
    co_await sounds->GlitchEffects();
  }
  co_await engine::NextFrame();
}

// Offers the skip button after its delay, then waits for the flag the button raises and ends the
// briefing early, leaving the same roger button that a finished briefing shows.
engine::Routine CameraEffectsController::SkipIntro(int) {
  co_await engine::WaitScaled(kSkipDelay);
  skipButton.Require().SetActive(true);
  auto skipped = [this] { return Skiped; };
  co_await engine::WaitUntil(skipped);
  // Lowered again so that the next briefing is not skipped as soon as its button appears.
  Skiped = false;
  StopRoutine(lerping);
  StopRoutine(playInfo);
  // The stopped briefing no longer reaches the step that hides its line, so it is hidden here.
  if (auto* line = deatilsPanel.Require().GetComponentInChildren<AutoWriter_Orvik>(engine::Search::IncludeInactive)) {
    line->Owner().SetActive(false);
  }
  rogerButton.Require().SetActive(true);
  skipButton.Require().SetActive(false);
}

// Waits on the completed notice for the replay button, then runs the same briefing an unlocked
// base gets; PlayInfo itself hides the notice.
engine::Routine CameraEffectsController::PlayAgain(int n) {
  co_await engine::WaitScaled(kReplayDelay);
  playButton.Require().SetActive(true);
  auto again = [this] { return playAgain; };
  co_await engine::WaitUntil(again);
  playAgain = false;
  StopRoutine(lerping);
  // Stored as the current briefing, so that GoToBase and the skip button can stop a replay too.
  playInfo = StartRoutine(PlayInfo(n));
}

void CameraEffectsController::SkipIntro() {
  // Only raises the flag; the SkipIntro routine does the work when its wait sees it.
  Skiped = true;
}

void CameraEffectsController::PlayAgain() {
  // The PlayAgain routine picks this up and lowers it.
  playAgain = true;
}

void CameraEffectsController::TypingCompleteEffects() {
  // Turns the 1-based base number into a button index: base 3 gives 2. A stored 0 gives -1, which
  // matches no button, so every indicator is held still.
  const int chosen = GetInt(engine::Prefs(), keys::BaseNumberCheck) - 1;
  for (std::size_t k = 0; k < baseButtons.size(); ++k) {
    engine::Tween* tween = IndicatorTween(baseButtons[k]);
    if (tween == nullptr) {
      continue;
    }
    if (static_cast<int>(k) == chosen) {
      tween->Play();
    } else {
      HoldStill(*tween);
    }
  }
  rogerButton.Require().SetActive(true);
}

void CameraEffectsController::LoadGame() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance.Get()) {
    ads->ShowInterstitialAd2();
  }
  deatilsPanel.Require().SetActive(false);
  loadingPanel.Require().SetActive(true);
  // Stored before the scene change, so that the next scene can read which base was chosen.
  SetInt(engine::Prefs(), keys::CurrentBase, currentBase);
  // The scenes are reached by their place in the order: from a map at index 2 this loads 3, and
  // BackToMain loads 1.
  StartRoutine(engine::LoadSceneAfterFrames(kLeaveDelayFrames, GetEngine().scenes.ActiveIndex() + 1));
}

void CameraEffectsController::BackToMain() {
  loadingPanel.Require().SetActive(true);
  StartRoutine(engine::LoadSceneAfterFrames(kLeaveDelayFrames, GetEngine().scenes.ActiveIndex() - 1));
}

void CameraEffectsController::GameTesting() {}

} // namespace game
