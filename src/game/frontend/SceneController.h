#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>

namespace engine {
class SceneLoadOperation;
}

namespace game {

// The optional loader that outlives its scene: it starts a scene loading in the
// background, held back until a control lets it in. The first one becomes the
// `Instance` and is kept across scene changes; any later one destroys itself, so the
// first one's load goes on. No scene controller calls it; it is there for controls that
// want a background load.
class SceneController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SceneController>& d);

  static inline engine::ClassWide<engine::Ref<SceneController>> Instance{engine::KeptFor::Engine};

  // The load under way, or none.
  std::shared_ptr<engine::SceneLoadOperation> asyncOperation;

  // Waits a frame, then starts loading build index `sceneNumber` in the background
  // with its activation held back.
  void StartLoadingScene(int sceneNumber);
  // Lets a load under way replace the current scene once it is ready.
  void AllowSceneActivation();
  // Looks every 0.25 x time scale seconds until a load is under way, then waits until
  // it is ready (progress 0.9).
  engine::Routine CheckLoadingProgress();

protected:
  void OnCreate() override;

private:
  engine::Routine LoadSceneRoutine(int sceneNumber);
};

} // namespace game
