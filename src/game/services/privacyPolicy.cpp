/*
 * Runs the consent scene as a short timed sequence. OnStart arms a delayed call, LoadingMenu then
 * reads the stored consent and either shows the panel or goes straight on to loading, and both
 * panel buttons end in the same routine, StartLoad. The consent in the preferences is the one
 * value that steers this choice; the rest is switching panels on and off.
 */
#include "game/services/privacyPolicy.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace game {
namespace {

// The main menu's build index.
constexpr int kMainMenu = 3;
constexpr double kBeforeAsking = 2.0;
constexpr double kLoadingScreen = 5.0;
constexpr float kReturningBarSpeed = 0.5f;

// Plays the object's animation at `speed` times its pace: its animator, and its tweens
// (which then take 1 / speed as long), before they start.
void SetPlaybackSpeed(engine::GameObject& object, float speed) {
  if (auto* animator = object.GetComponent<engine::Animator>()) {
    animator->speed = speed;
  }
  for (engine::Tween* tween : object.GetComponents<engine::Tween>()) {
    // Dividing stretches the times as the speed drops: at 0.5 a 2 s tween takes 4 s and a 1 s
    // delay becomes 2 s. The speed must not be 0.
    tween->duration /= speed;
    tween->delay /= speed;
  }
}

} // namespace

void privacyPolicy::Describe(engine::TypeDescription<privacyPolicy>& d) {
  d.Field("sceneToLoad", &privacyPolicy::sceneToLoad);
  d.Field("loadingPanel", &privacyPolicy::loadingPanel);
  d.Field("PrivacyPanel", &privacyPolicy::PrivacyPanel);
  d.Field("progressBar", &privacyPolicy::progressBar);
  d.Field("isProgressRun", &privacyPolicy::isProgressRun);
  d.Field("percentLoaded", &privacyPolicy::percentLoaded);
  d.Field("BG", &privacyPolicy::BG);
  d.Field("rectad", &privacyPolicy::rectad);
  d.Operation("LoadingMenu", &privacyPolicy::LoadingMenu);
  d.Operation("OnAgreeButton", &privacyPolicy::OnAgreeButton);
  d.Operation("OnCloseButton", &privacyPolicy::OnCloseButton);
}
REGISTER_COMPONENT(privacyPolicy);

void privacyPolicy::OnStart() {
  SetString(engine::Prefs(), keys::playerName, "Player");
  CallLater("LoadingMenu", kBeforeAsking);
}

void privacyPolicy::LoadingMenu() {
  if (GetInt(engine::Prefs(), keys::privacy) == 1) {
    // Done before the loading panel is switched on, because SetPlaybackSpeed has to reach the
    // tweens before they start.
    SetPlaybackSpeed(progressBar.Require().Owner(), kReturningBarSpeed);
    PrivacyPanel.Require().SetActive(false);
    loadingPanel.Require().SetActive(true);
    SetInt(engine::Prefs(), keys::rectset, 1);
    StartRoutine(StartLoad());
    return;
  }
  BG.Require().SetActive(false);
  loadingPanel.Require().SetActive(false);
  PrivacyPanel.Require().SetActive(true);
}

void privacyPolicy::OnAgreeButton() {
  // The routine waits 5 s before it changes scene, so the consent below is stored while this scene
  // is still up.
  StartRoutine(StartLoad());
  if (GetInt(engine::Prefs(), keys::privacy) == 0) {
    SetInt(engine::Prefs(), keys::privacy, 1);
  }
}

void privacyPolicy::OnCloseButton() {
  StartRoutine(StartLoad());
}

engine::Routine privacyPolicy::StartLoad() {
  BG.Require().SetActive(false);
  loadingPanel.Require().SetActive(true);
  SetInt(engine::Prefs(), keys::rectset, 1);
  co_await engine::WaitSeconds(kLoadingScreen);
  GetEngine().scenes.Load(kMainMenu);
}

} // namespace game
