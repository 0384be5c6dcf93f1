/*
 * Forwards the class-wide volume and pause to the audio engine, and lists each listener there
 * while it is enabled. The component stores nothing itself, so the order of enabling decides which
 * one hears.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioEngine.h"

namespace engine {

void AudioListener::Describe(TypeDescription<AudioListener>&) {}
REGISTER_COMPONENT(AudioListener);

float AudioListener::Volume() {
  return AudioEngine::Get().ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
  AudioEngine::Get().SetListenerVolume(volume);
}

bool AudioListener::IsPaused() {
  return AudioEngine::Get().ListenerPaused();
}

void AudioListener::SetPaused(bool paused) {
  AudioEngine::Get().SetListenerPaused(paused);
}

void AudioListener::OnEnable() {
  AudioEngine::Get().Add(*this);
}

void AudioListener::OnDisable() {
  AudioEngine::Get().Remove(*this);
}

} // namespace engine
