/*
 * Keeps plain pointers to the sources and listeners that are on, which add and remove themselves,
 * and builds from them one flat list of voices. OnInput moves the sources' voices on in time;
 * OnRender later sets how each is heard and copies it into the list. That list therefore stays as
 * it was until the next OnRender.
 */
#include "platform/engine/audio/AudioEngine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_ENGINE_SERVICE(AudioEngine, service_order::kAudio);

AudioEngine& AudioEngine::Get() {
  return Engine::Current().Service<AudioEngine>();
}

void AudioEngine::SetListenerVolume(float volume) {
  // std::clamp would let a NaN through, so a value that is not finite leaves the old volume; 1.7
  // becomes 1.0.
  if (std::isfinite(volume)) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  }
}

AudioListener* AudioEngine::ActiveListener() const {
  // The list keeps the order of switching on. A destroyed listener may still be in it, so it is
  // passed over.
  for (AudioListener* listener : listeners) {
    if (!listener->IsDestroyed()) {
      return listener;
    }
  }
  return nullptr;
}

void AudioEngine::Add(AudioSource& source) {
  if (std::find(sources.begin(), sources.end(), &source) == sources.end()) {
    sources.push_back(&source);
  }
}

void AudioEngine::Remove(AudioSource& source) {
  std::erase(sources, &source);
}

void AudioEngine::Add(AudioListener& listener) {
  if (std::find(listeners.begin(), listeners.end(), &listener) != listeners.end()) {
    return;
  }
  listeners.push_back(&listener);
  if (listeners.size() > 1) {
    Log::Warning("more than one audio listener is on; " + listeners.front()->Owner().Path() + " hears, not " +
                 listener.Owner().Path());
  }
}

void AudioEngine::Remove(AudioListener& listener) {
  std::erase(listeners, &listener);
}

AudioVoice AudioEngine::NewVoice(std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale) {
  AudioVoice voice;
  // Counting starts at 1, so no voice made here has the default id 0.
  voice.id = nextVoiceId++;
  voice.clip = std::move(clip);
  voice.oneShot = oneShot;
  voice.volumeScale = volumeScale;
  // AudioSource::Advance compares this with the current frame: a voice started on frame 10 first
  // moves on frame 11.
  voice.startFrame = Engine::Current().clock.frame;
  return voice;
}

void AudioEngine::OnInput() {
  if (listenerPaused) {
    return;
  }
  const Clock& clock = Engine::Current().clock;
  for (AudioSource* source : sources) {
    if (!source->IsDestroyed()) {
      source->Advance(clock.realDelta, clock.frame);
    }
  }
}

void AudioEngine::OnRender() {
  const AudioListener* listener = ActiveListener();
  glm::vec3 listenerPosition(0.0f);
  if (listener != nullptr) {
    listenerPosition = listener->GetTransform().Position();
  }
  voices.clear();
  for (AudioSource* source : sources) {
    if (source->IsDestroyed()) {
      continue; // goes at the end of the frame; silent from now on
    }
    // Refresh must come before the copies below, or the list would carry the last frame's gain and
    // position. Without a listener the voices are still listed, with a gain of 0.
    source->Refresh(listenerVolume, listenerPaused, listener != nullptr ? &listenerPosition : nullptr);
    if (const AudioVoice* main = source->MainVoice()) {
      voices.push_back(*main);
    }
    voices.insert(voices.end(), source->OneShots().begin(), source->OneShots().end());
  }
  // Warns once, then stays quiet until OnSceneChanged resets the flag.
  if (listener == nullptr && !voices.empty() && !warnedNoListener) {
    Log::Warning("sounds are playing but no audio listener is on: nothing is heard");
    warnedNoListener = true;
  }
}

void AudioEngine::OnSceneChanged() {
  warnedNoListener = false;
}

} // namespace engine
