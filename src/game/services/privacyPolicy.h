#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class SceneLoadOperation;
class Text;
} // namespace engine

namespace game {

// The privacy consent scene's controller. It stores "Player" as the player's name, and
// 2 s after the scene starts either goes on to the loading screen (the policy was
// accepted on an earlier launch) or shows the privacy panel. Agree records the consent
// and loads; close loads without it, so the panel comes again on the next launch. The
// loading screen lasts 5 s before the main menu (build index 3) loads.
class privacyPolicy : public engine::Component {
public:
  static void Describe(engine::TypeDescription<privacyPolicy>& d);

  // Not used by the scene's flow, which always loads the main menu by number.
  std::string sceneToLoad;
  std::shared_ptr<engine::SceneLoadOperation> loadingOperation;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> PrivacyPanel;
  // The loading screen's bar; its animation (the animator or tweens on its object) runs
  // at half speed for a returning player.
  engine::Ref<engine::Image> progressBar;
  bool isProgressRun = false;
  engine::Ref<engine::Text> percentLoaded;
  // The background behind the privacy panel.
  engine::Ref<engine::GameObject> BG;
  engine::Ref<engine::GameObject> rectad;

  void LoadingMenu();
  void OnAgreeButton();
  void OnCloseButton();
  engine::Routine StartLoad();

protected:
  void OnStart() override;
};

} // namespace game
