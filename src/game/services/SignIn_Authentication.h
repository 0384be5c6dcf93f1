#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class InputField;
class SceneLoadOperation;
class Text;
} // namespace engine

namespace game {

// The sign-in scene's controller. It shows a loading bar that fills for about 22.5 s,
// then stores the player's name ("Player" unless one was typed and confirmed first, or
// the player signed in with the game sign-in service) with the id "wildRook", and 2 s
// later loads the next scene, the privacy consent. The name field echoes what is typed
// into `playerNameResult`; `rogerButton` confirms it. A failed sign-in shows
// `errorSignInPanel` for 2 s. A link button can open a web page in the browser.
class SignIn_Authentication : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SignIn_Authentication>& d);

  // The loading screen with the bar.
  engine::Ref<engine::GameObject> loadingPanel;
  // Further panels of the scene, for the scene's own look; no code drives them.
  engine::Ref<engine::GameObject> loadingPanel2;
  engine::Ref<engine::GameObject> loginPanel;
  engine::Ref<engine::GameObject> characterInfoPanel;
  engine::Ref<engine::GameObject> gettingDataPanel;
  // Shown for 2 s when a sign-in fails.
  engine::Ref<engine::GameObject> errorSignInPanel;
  // Confirms the typed name.
  engine::Ref<engine::Button> rogerButton;
  // The bar (its fill amount runs from 0 to 1) and the percentage under it.
  engine::Ref<engine::Image> loadingFill;
  engine::Ref<engine::Text> loadingText;
  // The name field and the echo of what is typed in it.
  engine::Ref<engine::InputField> playerNameString;
  engine::Ref<engine::Text> playerNameResult;
  // The signed-in account's picture, kept for the whole run.
  static inline engine::ClassWide<std::shared_ptr<engine::Texture>> playerImage{nullptr, engine::KeptFor::Engine};
  // The bar is filling.
  bool loadingStarted = false;
  // Not used by the scene's flow: the next scene loads at the end of a frame.
  std::shared_ptr<engine::SceneLoadOperation> asyncOperation;

  // The name field changed: echo it and offer the roger button.
  void OnValueChangedOfName();
  // The roger button: store the typed name.
  void GetDataFromInputField();
  // The result of a sign-in with the game sign-in service.
  void CheckIfLoginIsSuccessful(bool isSuccessful);
  // Asks the game sign-in service to sign the player in; its result comes to
  // CheckIfLoginIsSuccessful (the scene's sign-in button).
  void SignInWithService();
  // A link button: the page in the system browser (web addresses only).
  void OpenURL(const std::string& url);

  engine::Routine TurnOffPanel(double delay, engine::Ref<engine::GameObject> obj);
  // Stores the name (the signed-in account's when `fromSignIn`) and, 2 s later, loads
  // the next scene.
  engine::Routine SavePlayer(std::optional<std::string> playerName, std::optional<std::string> userId, bool fromSignIn);
  engine::Routine loadingRoutine();

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  engine::Routine LoadingBar();
  void ShowPercentage();
};

} // namespace game
