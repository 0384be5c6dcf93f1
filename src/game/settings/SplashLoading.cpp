/*
 * Writes the first-run settings, then loads the scene after the active one, either at once or
 * after a timed hold that fills a loading bar. OnCreate picks the route, and both routes end in
 * LoadNext.
 */
#include "game/settings/SplashLoading.h"

#include "game/settings/FirstRunDefaults.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldRange.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/video/VideoPlayer.h"

#include <algorithm>

namespace game {

void SplashLoading::Describe(engine::TypeDescription<SplashLoading>& d) {
  d.Field("splashVideo", &SplashLoading::splashVideo);
  d.Field("holdSeconds", &SplashLoading::holdSeconds, engine::FieldRange::AtLeast(0.0));
  d.Field("loadingBar", &SplashLoading::loadingBar);
}
REGISTER_COMPONENT(SplashLoading);

void SplashLoading::OnCreate() {
  // Comes before either route to LoadNext, so the defaults are written before the next scene is
  // asked for.
  FirstRunDefaults::WriteIfFirstRun(engine::Prefs());
  if (holdSeconds <= 0.0f) {
    LoadNext();
    return;
  }
  StartRoutine(Hold());
}

engine::Routine SplashLoading::Hold() {
  double shown = 0.0;
  // Time is added after each frame's wait, so the bar starts at 0; with a hold of 4 seconds it
  // stands at 0.25 after one second.
  while (shown < holdSeconds) {
    if (engine::Image* bar = loadingBar.Get()) {
      bar->SetFillAmount(static_cast<float>(std::min(1.0, shown / holdSeconds)));
    }
    co_await engine::NextFrame();
    shown += engine::Time::RealDeltaTime();
  }
  // The loop ends without drawing the last fraction, so the full bar is set here.
  if (engine::Image* bar = loadingBar.Get()) {
    bar->SetFillAmount(1.0f);
  }
  LoadNext();
}

void SplashLoading::LoadNext() {
  engine::SceneManager& scenes = GetEngine().scenes;
  scenes.Load(scenes.ActiveIndex() + 1);
}

} // namespace game
