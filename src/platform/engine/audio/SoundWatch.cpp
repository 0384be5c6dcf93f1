#include "platform/engine/audio/SoundWatch.h"

#include "platform/engine/Component.h"

#include <stdexcept>

namespace engine {

void SoundWatch::Watch(Component& watcher) {
  if (dynamic_cast<SoundWatch*>(&watcher) == nullptr) {
    throw std::logic_error("a component watching the sounds must implement SoundStarted");
  }
  current = &watcher;
}

void SoundWatch::Unwatch(const Component& watcher) {
  if (current.Get() == &watcher) {
    current = nullptr;
  }
}

void SoundWatch::Started(AudioSource& source, const AudioClip& clip) {
  if (auto* watcher = dynamic_cast<SoundWatch*>(current.Get())) {
    watcher->SoundStarted(source, clip);
  }
}

} // namespace engine
