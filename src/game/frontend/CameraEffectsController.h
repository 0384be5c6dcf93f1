#pragma once

#include "game/frontend/BaseMapHook.h"
#include "game/frontend/BaseSubtitles.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/Material.h"

#include <vector>

namespace engine {
class RawImage;
}

namespace game {

class AutoWriter;
class AutoWriter_Orvik;

// The base map's controller. The bases are buttons over a 3D map seen by an orbiting
// camera; choosing one flies the camera there and, by the player's progress ("CurrentBaseLock"),
// shows a locked notice, a completed notice with a replay of the briefing, or the
// briefing of the next mission: the target's portrait glitching in, a typed location
// text and typed lines spoken by their voices. The roger button stores the chosen base
// as the mission to play and opens the gameplay scene; the back button returns to the menu.
class CameraEffectsController : public engine::Component, public BaseMapHook {
public:
  static void Describe(engine::TypeDescription<CameraEffectsController>& d);

  static inline engine::ClassWide<engine::Ref<CameraEffectsController>> Instance;
  // Progress of the camera's move, 0..1.
  static inline engine::ClassWide<float> t{0.0f};

  // One button per base (base n at entry n - 1), named after the base, each with the
  // children "buttonHighlighter" and "BaseIndicator" (an image with a tween).
  std::vector<engine::Ref<engine::GameObject>> baseButtons;
  // Entry 0 the overview, entry n base n: camera poses, orbit centres, orbit speeds
  // (degrees a second).
  std::vector<engine::Ref<engine::GameObject>> camPos;
  std::vector<engine::Ref<engine::GameObject>> centerPoints;
  std::vector<float> rotateSpeed;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> lockPanel;
  engine::Ref<engine::GameObject> deatilsPanel;
  engine::Ref<engine::GameObject> completedPanel;
  engine::Ref<engine::GameObject> cam;
  // Rates of the camera's move a second: the visit's first move, every later one.
  float firstlerpSpeed = 0.5f;
  float lerpSpeed = 1.0f;
  engine::Ref<engine::GameObject> rogerButton;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<engine::GameObject> loadingPanel;
  // Laid on the portraits while they glitch.
  engine::Asset<engine::Material> glitchMaterial;
  // Base n's target at entry n - 1; entries 8 and 9 are also the extra portraits of
  // bases 8 and above.
  std::vector<engine::Asset<engine::Texture>> captKiTasverain;
  std::vector<BaseSubtitles> baseTitles;
  std::vector<engine::Asset<engine::TextAsset>> locationDataTextAssets;
  bool isLerping = false;
  bool glitching = false;
  int lerpTimed = 0;
  int currentBase = 0;
  engine::Ref<engine::GameObject> targetTrans;
  // The indicator of a base that is open.
  engine::Asset<engine::Texture> baseimg;
  bool Skiped = false;
  bool playAgain = false;
  engine::RoutineHandle lerping;
  engine::RoutineHandle playInfo;
  // Hidden at the start of every arrival.
  std::vector<engine::Ref<AutoWriter>> subLineBnao;

  // Controls.
  void GoToBase(int baseNumber);
  void LoadGame();
  void BackToMain();
  void SkipIntro();
  void PlayAgain();
  void GameTesting();
  // A typewriter chain has been typed out: the chosen base's indicator pulses, the
  // others hold still, and the roger button is offered.
  void TypingCompleteEffects() override;

  // One typed line with its voice: the typing lasts as long as the voice.
  engine::Routine PlaysubtitleWithAudio(engine::Ref<AutoWriter_Orvik> likhyGaKon, float initWait, std::string text,
                                        engine::Asset<engine::AudioClip> voiceOver, float pauseAfter);

  // The routines of a visit.
  engine::Routine ChangeCameraEffects();
  engine::Routine CheckLerp(int n);
  engine::Routine PlayInfo(int n);
  engine::Routine Glitichting(int n);
  engine::Routine PlayingGlitchSound();
  engine::Routine SkipIntro(int n);
  engine::Routine PlayAgain(int n);

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedStep() override;

private:
  engine::RawImage& Portrait() const;
  void WearGlitch(engine::RawImage& picture, bool on);
  void SetOrbit(int entry);
  int UnlockedBase() const;

  // The skip and replay routines of the base on view, stopped when another is chosen.
  engine::RoutineHandle skipping;
  engine::RoutineHandle replaying;
  // Pictures wearing the glitch material, and the original look they go back to.
  std::vector<engine::Ref<engine::RawImage>> glitched;
};

} // namespace game
