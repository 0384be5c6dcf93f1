/*
 * Takes the player from the start of the scene to a stored name and the next scene. Three paths
 * end in SavePlayer(), which stores the name and then loads: the timed routine begun in OnStart(),
 * a confirmed name, and a successful sign-in. The flag `loadingStarted` links the timed routine to
 * the frame update: LoadingBar() turns it on, OnUpdate() fills the bar while it is on, and
 * LoadingBar() turns it off once the bar has reached its end.
 */
#include "game/services/SignIn_Authentication.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/SignInService.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// The identifier stored with a typed or default name.
constexpr const char* kPlayerId = "wildRook";
constexpr const char* kDefaultName = "Player";
// The bar fills this much a second; the routine lets it run to this much.
constexpr float kFillRate = 0.04f;
constexpr float kBarEnd = 0.9f;
constexpr double kErrorShown = 2.0;
constexpr double kBeforeLoad = 2.0;

} // namespace

// The button handlers are offered here as named operations because OnStart() connects only the
// name field in code.
void SignIn_Authentication::Describe(engine::TypeDescription<SignIn_Authentication>& d) {
  d.Field("loadingPanel", &SignIn_Authentication::loadingPanel);
  d.Field("loadingPanel2", &SignIn_Authentication::loadingPanel2);
  d.Field("loginPanel", &SignIn_Authentication::loginPanel);
  d.Field("characterInfoPanel", &SignIn_Authentication::characterInfoPanel);
  d.Field("gettingDataPanel", &SignIn_Authentication::gettingDataPanel);
  d.Field("errorSignInPanel", &SignIn_Authentication::errorSignInPanel);
  d.Field("rogerButton", &SignIn_Authentication::rogerButton);
  d.Field("loadingFill", &SignIn_Authentication::loadingFill);
  d.Field("loadingText", &SignIn_Authentication::loadingText);
  d.Field("playerNameString", &SignIn_Authentication::playerNameString);
  d.Field("playerNameResult", &SignIn_Authentication::playerNameResult);
  d.Operation("OnValueChangedOfName", &SignIn_Authentication::OnValueChangedOfName);
  d.Operation("GetDataFromInputField", &SignIn_Authentication::GetDataFromInputField);
  d.Operation("CheckIfLoginIsSuccessful", &SignIn_Authentication::CheckIfLoginIsSuccessful);
  d.Operation("SignInWithService", &SignIn_Authentication::SignInWithService);
  d.Operation("OpenURL", &SignIn_Authentication::OpenURL);
}
REGISTER_COMPONENT(SignIn_Authentication);

void SignIn_Authentication::OnCreate() {
  engine::AudioListener::SetPaused(false);
  engine::Time::SetScale(1.0);
}

void SignIn_Authentication::OnStart() {
  StartRoutine(loadingRoutine());
  playerNameString.Require().onValueChanged.AddListener([this] { OnValueChangedOfName(); });
  engine::DisplaySettings::SetKeepScreenAwake(true);
}

void SignIn_Authentication::OnUpdate() {
  if (!loadingStarted) {
    return;
  }
  engine::Image& bar = loadingFill.Require();
  // Scaling by the frame time keeps the speed the same at any frame rate: a frame of 0.02 s adds
  // 0.0008, and reaching 0.9 takes 22.5 s.
  bar.SetFillAmount(bar.fillAmount + static_cast<float>(engine::Time::DeltaTime()) * kFillRate);
  ShowPercentage();
}

// The percentage to the nearest whole number, at least two digits: "07%", "45%", "100%".
void SignIn_Authentication::ShowPercentage() {
  // Rounds instead of cutting off: a fill of 0.456 gives 45.6 and shows as "46%".
  const long percent = std::lround(loadingFill.Require().fillAmount * 100.0f);
  char shown[16];
  std::snprintf(shown, sizeof shown, "%02ld%%", percent);
  loadingText.Require().SetText(shown);
}

void SignIn_Authentication::OnValueChangedOfName() {
  const std::string& typed = playerNameString.Require().GetText();
  playerNameResult.Require().SetText(typed);
  // Any text counts as present, the empty one too.
  rogerButton.Require().SetInteractable(true);
}

void SignIn_Authentication::GetDataFromInputField() {
  // SavePlayer() takes its strings by value, so the routine keeps its own copy of the name however
  // the field changes during its wait.
  StartRoutine(SavePlayer(playerNameString.Require().GetText(), std::string(kPlayerId), false));
}

void SignIn_Authentication::CheckIfLoginIsSuccessful(bool isSuccessful) {
  if (isSuccessful) {
    // Neither value is passed because SavePlayer() reads the name from the sign-in service in this
    // case.
    StartRoutine(SavePlayer(std::nullopt, std::nullopt, true));
    return;
  }
  errorSignInPanel.Require().SetActive(true);
  StartRoutine(TurnOffPanel(kErrorShown, errorSignInPanel));
}

void SignIn_Authentication::SignInWithService() {
  // The answer may come after this component is gone, so the callback holds a reference it can
  // test instead of a bare `this`.
  engine::Ref<SignIn_Authentication> self(this);
  services::SignInService::Current().Authenticate([self](bool isSuccessful) {
    if (self) {
      self->CheckIfLoginIsSuccessful(isSuccessful);
    }
  });
}

void SignIn_Authentication::OpenURL(const std::string& url) {
  engine::Application::OpenURL(url);
}

// `obj` is taken by value so that the reference lives in the routine across the wait.
engine::Routine SignIn_Authentication::TurnOffPanel(double delay, engine::Ref<engine::GameObject> obj) {
  co_await engine::WaitScaled(delay);
  obj.Require().SetActive(false);
}

engine::Routine SignIn_Authentication::SavePlayer(std::optional<std::string> playerName,
                                                  std::optional<std::string> userId, bool fromSignIn) {
  engine::PrefStore& prefs = engine::Prefs();
  if (fromSignIn) {
    // This branch writes no id, so `playerID` keeps whatever was stored before. The picture goes
    // into a class-wide field and so outlasts this scene.
    const services::SignInService& service = services::SignInService::Current();
    playerImage = service.Picture();
    SetString(prefs, keys::playerName, service.DisplayName());
  } else {
    SetString(prefs, keys::playerName, playerName.value_or(std::string()));
    SetString(prefs, keys::playerID, userId.value_or(std::string()));
  }
  co_await engine::WaitSeconds(kBeforeLoad);
  // The target is the active scene's index plus one, read after the wait: from index 0 it loads 1.
  // The order of the scenes therefore decides where the player goes.
  GetEngine().scenes.Load(GetEngine().scenes.ActiveIndex() + 1);
}

engine::Routine SignIn_Authentication::LoadingBar() {
  // Bar and text are reset before the panel is shown, so it never appears with an old fill.
  loadingFill.Require().SetFillAmount(0.0f);
  loadingText.Require().SetText("00 %");
  loadingPanel.Require().SetActive(true);
  co_await engine::WaitSeconds(1.0);
  // From here OnUpdate() moves the bar; this routine only waits for it.
  loadingStarted = true;
  // This second runs while the bar is already filling, so it adds nothing to the 22.5 s.
  co_await engine::WaitSeconds(1.0);
  auto filled = [this] { return loadingFill.Require().fillAmount >= kBarEnd; };
  co_await engine::WaitUntil(filled);
  loadingStarted = false;
}

engine::Routine SignIn_Authentication::loadingRoutine() {
  // Left alone, the scene loads after about 26.5 s: 1 s with the bar at zero, 22.5 s of filling, 1
  // s here and 2 s in SavePlayer().
  co_await LoadingBar();
  co_await engine::WaitSeconds(1.0);
  StartRoutine(SavePlayer(std::string(kDefaultName), std::string(kPlayerId), false));
  co_await engine::WaitSeconds(2.0);
  if (GetString(engine::Prefs(), keys::playerName).empty()) {
    co_return;
  }
  co_await engine::WaitSeconds(4.0);
}

} // namespace game
