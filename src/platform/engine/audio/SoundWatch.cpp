/*
 * Copies a note of each started sound into the queue of every living watcher. The shared list of
 * watchers is changed by taking a copy, editing it and storing it back.
 */
#include "platform/engine/audio/SoundWatch.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void SoundWatch::StartWatching(Component& self) {
  Watchers now = watchers.Get();
  // Drops destroyed watchers and this watch's own earlier entry, so starting twice does not note
  // each sound twice.
  std::erase_if(now, [this](const auto& w) { return !w.first || w.second == this; });
  now.emplace_back(Ref<Component>(&self), this);
  watchers = now;
}

void SoundWatch::StopWatching() {
  Watchers now = watchers.Get();
  std::erase_if(now, [this](const auto& w) { return !w.first || w.second == this; });
  watchers = now;
  heard.clear();
}

std::vector<HeardSound> SoundWatch::TakeHeard() {
  return std::exchange(heard, {});
}

void SoundWatch::Started(const AudioSource& source, const AudioClip& clip) {
  const Watchers now = watchers.Get();
  if (now.empty()) {
    return;
  }
  GameObject& from = source.Owner();
  const HeardSound sound{clip.Name(), from.transform.Position(), source.spatialBlend > 0.0f, Ref<GameObject>(&from)};
  for (const auto& [self, watch] : now) {
    if (!self) {
      continue; // destroyed before it could stop watching
    }
    // Makes room before adding, so a queue holds at most MaxHeard notes and loses its oldest
    // first.
    if (watch->heard.size() >= MaxHeard) {
      watch->heard.erase(watch->heard.begin());
    }
    watch->heard.push_back(sound);
  }
}

} // namespace engine
