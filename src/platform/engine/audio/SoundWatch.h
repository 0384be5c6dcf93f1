#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;
class Component;

// Told about every sound a source starts (its clip or a one-shot), after it starts: a
// listener such as the captions reads what plays without the code that plays it
// knowing. One component per engine watches; it stops watching when it is destroyed.
class SoundWatch {
public:
  // Makes `watcher`, a component that implements SoundStarted, the engine's watcher.
  static void Watch(Component& watcher);
  // `watcher` stops watching (nothing happens when another watches).
  static void Unwatch(const Component& watcher);
  // Called by the sources: tells the watcher, if any.
  static void Started(AudioSource& source, const AudioClip& clip);

  virtual void SoundStarted(AudioSource& source, const AudioClip& clip) = 0;

protected:
  SoundWatch() = default;
  ~SoundWatch() = default;
  SoundWatch(const SoundWatch&) = default;
  SoundWatch& operator=(const SoundWatch&) = default;

private:
  static inline ClassWide<Ref<Component>> current;
};

} // namespace engine
