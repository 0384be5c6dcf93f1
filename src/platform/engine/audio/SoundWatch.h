#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/HeardSound.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Component;

// Notes every sound a source starts (its clip or a one-shot) for a component that
// watches, so that a listener such as the captions reads what plays without the code
// that plays it knowing. A start only notes the sound: the watcher reads the notes in
// its own hooks (TakeHeard), so nothing it does runs inside the code that played the
// sound, and a source destroyed in the meantime is still told of as it was. Any number of
// components of an engine watch; one that is destroyed stops at once.
class SoundWatch {
public:
  // The most sounds kept for a watcher between two reads; older ones are dropped.
  static constexpr std::size_t MaxHeard = 64;

  // Called by the sources as a sound starts: notes it for every watcher.
  static void Started(const AudioSource& source, const AudioClip& clip);

  // The sounds noted since the last call, oldest first.
  std::vector<HeardSound> TakeHeard();

protected:
  SoundWatch() = default;
  ~SoundWatch() = default;
  SoundWatch(const SoundWatch&) = delete;
  SoundWatch& operator=(const SoundWatch&) = delete;

  // Notes sounds from now on, for `self`, the component this watch is part of.
  void StartWatching(Component& self);
  // Notes no more and forgets what was noted.
  void StopWatching();

private:
  std::vector<HeardSound> heard;

  // Each watcher with its component: the watch is reached only while the component exists.
  using Watchers = std::vector<std::pair<Ref<Component>, SoundWatch*>>;
  static inline ClassWide<Watchers> watchers{Watchers{}, KeptFor::Engine};
};

} // namespace engine
