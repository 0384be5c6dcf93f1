/*
 * Holds one optional main voice and a list of one-shots, both made by the audio engine so that
 * their ids come from one counter. Starting a sound also registers the source, which is how the
 * engine finds it to call Advance and then Refresh each frame. Voices leave when Advance reports
 * their end, or all at once through Stop.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/SoundWatch.h"

#include <algorithm>

namespace engine {

void AudioSource::Describe(TypeDescription<AudioSource>& d) {
  d.Field("clip", &AudioSource::clip);
  d.Field("volume", &AudioSource::volume, FieldRange::AtLeast(0));
  d.Field("pitch", &AudioSource::pitch, FieldRange::Above(0));
  d.Field("loop", &AudioSource::loop);
  d.Field("playOnStart", &AudioSource::playOnStart);
  d.Field("spatialBlend", &AudioSource::spatialBlend, FieldRange::Between(0, 1));
  d.Field("minDistance", &AudioSource::minDistance, FieldRange::AtLeast(0));
  d.Field("maxDistance", &AudioSource::maxDistance, FieldRange::Above(0));
  d.Field("mute", &AudioSource::mute);
  d.Operation("Play", &AudioSource::Play);
  d.Operation("Stop", &AudioSource::Stop);
  d.Operation("Pause", &AudioSource::Pause);
  d.Operation("UnPause", &AudioSource::UnPause);
}
REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
  // Looks the engine up with FindEngine, since a source may be destroyed when there is no engine
  // left. Removal here keeps the engine's list from holding a dangling pointer.
  if (Engine* engine = FindEngine(); registered && engine != nullptr) {
    engine->Service<AudioEngine>().Remove(*this);
  }
}

bool AudioSource::CanPlay(const char* what) const {
  // A destroyed source refuses silently; one that is merely switched off also logs a warning
  // naming the call.
  if (IsDestroyed()) {
    return false;
  }
  if (!IsEnabled() || !Owner().ActiveInHierarchy()) {
    Log::Warning(std::string(what) + " of " + DescribeComponent(this) + ": the source is switched off, nothing plays");
    return false;
  }
  return true;
}

void AudioSource::Register() {
  // The flag mirrors membership in the engine's list, so OnEnable and Play may both call this, and
  // OnDisable and OnDestroy may both call Unregister.
  if (!registered) {
    AudioEngine::Get().Add(*this);
    registered = true;
  }
}

void AudioSource::Unregister() {
  if (registered) {
    AudioEngine::Get().Remove(*this);
    registered = false;
  }
}

void AudioSource::Play() {
  if (!CanPlay("Play")) {
    return;
  }
  if (!clip) {
    Log::Warning("Play of " + DescribeComponent(this) + ": the source has no clip");
    return;
  }
  // Replacing the voice is what restarts the clip: the new one has a fresh id and time 0.
  // One-shots play on, and clearing the pause releases them too.
  main = AudioEngine::Get().NewVoice(clip.Shared(), false, 1.0f);
  paused = false;
  Register();
  SoundWatch::Started(*this, *clip);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& sound, float volumeScale) {
  PlayOneShot(sound.Shared(), volumeScale);
}

// Leaves the pause alone: a one-shot started on a paused source waits at its beginning until
// UnPause or Play.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
  if (!CanPlay("PlayOneShot")) {
    return;
  }
  if (!sound) {
    Log::Warning("PlayOneShot of " + DescribeComponent(this) + ": no clip given");
    return;
  }
  // Keeps a reference to the clip, because `sound` is moved into the voice before SoundWatch needs
  // it.
  const std::shared_ptr<AudioClip> started = sound;
  oneShots.push_back(AudioEngine::Get().NewVoice(std::move(sound), true, volumeScale));
  Register();
  SoundWatch::Started(*this, *started);
}

void AudioSource::Stop() {
  main.reset();
  oneShots.clear();
  paused = false;
}

void AudioSource::Pause() {
  paused = true;
}

void AudioSource::UnPause() {
  paused = false;
}

bool AudioSource::IsPlaying() const {
  return !paused && (main.has_value() || !oneShots.empty());
}

double AudioSource::CurrentTime() const {
  return main ? main->time : 0.0;
}

float AudioSource::DistanceAttenuation(float distance) const {
  // Testing minDistance first also covers a maxDistance at or below it: any distance then returns
  // 1 or 0 before the division, which could otherwise divide by zero.
  if (distance <= minDistance) {
    return 1.0f;
  }
  if (distance >= maxDistance) {
    return 0.0f;
  }
  // With distances 1 and 500, a listener 250.5 away gets 249.5 / 499 = 0.5.
  return (maxDistance - distance) / (maxDistance - minDistance);
}

void AudioSource::OnEnable() {
  Register();
  if (playOnStart) {
    Play();
  }
}

void AudioSource::OnDisable() {
  // Stop also clears the pause, so a source switched on again does not come back paused.
  Stop();
  Unregister();
}

void AudioSource::OnDestroy() {
  Stop();
  Unregister();
}

void AudioSource::Advance(double realDelta, std::uint64_t frame) {
  if (paused) {
    return;
  }
  // Turns real time into clip time: 0.02 s at pitch 1.5 moves a voice by 0.03 s. A negative pitch
  // gives a step of 0, so the voice stays where it is.
  const double step = realDelta * std::max(pitch, 0.0f);
  // The frame test must come first: it keeps the voice from being moved on the frame it was
  // started.
  if (main && main->startFrame < frame && !main->Advance(step, loop)) {
    main.reset();
  }
  // One-shots are passed false for looping, so they end even when `loop` is set.
  std::erase_if(oneShots, [&](AudioVoice& v) { return v.startFrame < frame && !v.Advance(step, false); });
}

void AudioSource::Refresh(float listenerVolume, bool listenerPaused, const glm::vec3* listenerPosition) {
  const glm::vec3 position = GetTransform().Position();
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  float heard = 0.0f;
  if (!mute && listenerPosition != nullptr) {
    const float attenuation = DistanceAttenuation(glm::distance(position, *listenerPosition));
    // Volume 0.8, listener volume 0.5, blend 0.5 and attenuation 0.5 give 0.8 x 0.5 x (0.5 + 0.25)
    // = 0.3.
    heard = std::clamp(volume, 0.0f, 1.0f) * listenerVolume * ((1.0f - blend) + blend * attenuation);
  }
  auto fill = [&](AudioVoice& v) {
    // volumeScale has no upper limit, so the gain can pass 1; a negative scale counts as silence.
    v.gain = heard * std::max(v.volumeScale, 0.0f);
    v.pitch = std::max(pitch, 0.0f);
    v.loop = !v.oneShot && loop;
    v.paused = paused || listenerPaused;
    v.spatialBlend = blend;
    v.position = position;
  };
  if (main) {
    fill(*main);
  }
  for (AudioVoice& v : oneShots) {
    fill(v);
  }
}

} // namespace engine
