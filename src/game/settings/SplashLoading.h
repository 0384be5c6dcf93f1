#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Image;
class VideoPlayer;
} // namespace engine

namespace game {

// The first scene's controller: on the very first launch it writes the first-run
// settings (FirstRunDefaults); on every launch it then moves on to the next scene of
// the build list, without a transition. The splash may stay on screen for
// `holdSeconds` of real time first, its loading bar filling meanwhile; 0 moves on at
// once.
class SplashLoading : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SplashLoading>& d);

  // The scene's video player; the start-up path does not use it.
  engine::Ref<engine::VideoPlayer> splashVideo;
  // Real seconds the splash shows before the next scene loads.
  float holdSeconds = 0.0f;
  // Optional: a filled image that shows how much of the hold has passed.
  engine::Ref<engine::Image> loadingBar;

protected:
  void OnCreate() override;

private:
  engine::Routine Hold();
  void LoadNext();
};

} // namespace game
