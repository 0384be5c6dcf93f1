/*
 * Plays the engine's voices and the audio tracks of its videos through OpenAL. The constructor
 * opens the default device; if that fails, context stays null and OnRender returns at once.
 * Otherwise OnRender places the listener at the drawing camera and gives one OpenAL source to each
 * voice with a clip, then PlayVideoTracks does the same for each track of a playing or paused
 * video. A source is made when its voice or track is first met and deleted once it is no longer
 * listed. Both kinds share the buffers that Buffer caches until the destructor.
 */
#include "platform/desktop/AudioOutput.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/video/VideoEngine.h"
#include "platform/engine/video/VideoPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace desktop {
namespace {

// A video's sound further than this from its picture is put back in step.
constexpr double kVideoDrift = 0.15;

// OpenAL's axes turn the other way round: z points back.
void ToAl(const glm::vec3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

} // namespace

AudioOutput::AudioOutput() {
  auto* d = alcOpenDevice(nullptr);
  if (d == nullptr) {
    engine::Log::Warning("no sound device: the game runs silent");
    return;
  }
  auto* c = alcCreateContext(d, nullptr);
  // Each failure undoes what was opened so far, and the members are set only after full success,
  // so a non-null context means that sound is running.
  if (c == nullptr || alcMakeContextCurrent(c) == ALC_FALSE) {
    engine::Log::Warning("the sound device would not start: the game runs silent");
    if (c != nullptr) {
      alcDestroyContext(c);
    }
    alcCloseDevice(d);
    return;
  }
  device = d;
  context = c;
  // The audio model has already applied distance roll-off to each voice's gain.
  alDistanceModel(AL_NONE);
}

AudioOutput::~AudioOutput() {
  if (context == nullptr) {
    return;
  }
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (auto& [id, playing] : sources) {
    alSourceStop(playing.source);
    alDeleteSources(1, &playing.source);
  }
  for (auto& [key, playing] : videoSources) {
    alSourceStop(playing.source);
    alDeleteSources(1, &playing.source);
  }
  for (auto& [clip, buffer] : buffers) {
    alDeleteBuffers(1, &buffer);
  }
  // The context is released as current before it is destroyed, and the device is closed last,
  // since it cannot close while it still has a context.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context));
  alcCloseDevice(static_cast<ALCdevice*>(device));
}

// Returns the clip's OpenAL buffer, decoding the whole file on first use. 0 means there is nothing
// to play: no file, one that would not open, or one with more than two channels.
unsigned AudioOutput::Buffer(const std::shared_ptr<engine::AudioClip>& clip) {
  auto it = buffers.find(clip.get());
  if (it != buffers.end()) {
    return it->second;
  }
  unsigned buffer = 0;
  if (!clip->File().empty()) {
    // libsndfile expects a cleared info structure when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(clip->File().c_str(), SFM_READ, &info);
    if (file != nullptr && (info.channels == 1 || info.channels == 2)) {
      std::vector<short> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
      const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
      alGenBuffers(1, &buffer);
      // The size is in bytes and counts the frames actually read: 1000 stereo frames make 1000 * 2
      // * 2 = 4000 bytes.
      alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                   static_cast<ALsizei>(read * info.channels * static_cast<sf_count_t>(sizeof(short))),
                   info.samplerate);
    } else {
      engine::Log::Warning("cannot play the sound " + clip->File().string());
    }
    if (file != nullptr) {
      sf_close(file);
    }
  }
  // A 0 is cached too, so a clip that cannot be played is tried and warned about only once.
  buffers[clip.get()] = buffer;
  return buffer;
}

void AudioOutput::OnRender() {
  if (context == nullptr) {
    return;
  }
  // With no drawing camera the listener keeps its last position and orientation.
  if (engine::Camera* camera = engine::Camera::Drawing()) {
    const auto& t = camera->Owner().transform;
    float position[3], orientation[6];
    ToAl(t.Position(), position);
    ToAl(t.Forward(), orientation);
    // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
    ToAl(t.Up(), orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
  }
  // Every mark is cleared first; the voices met below set theirs again, and whatever stays
  // unmarked is removed after the loop.
  for (auto& [id, playing] : sources) {
    playing.seen = false;
  }
  for (const engine::AudioVoice& voice : engine::Engine::Current().Service<engine::AudioEngine>().Voices()) {
    if (!voice.clip) {
      continue;
    }
    auto [it, fresh] = sources.try_emplace(voice.id);
    Playing& playing = it->second;
    playing.seen = true;
    if (fresh) {
      const unsigned buffer = Buffer(voice.clip);
      alGenSources(1, &playing.source);
      if (buffer != 0) {
        alSourcei(playing.source, AL_BUFFER, static_cast<ALint>(buffer));
      }
      // Looping and the start offset are taken from the voice only when its source is made; gain,
      // pitch and position are refreshed on each call.
      alSourcei(playing.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
      alSourcef(playing.source, AL_SEC_OFFSET, static_cast<float>(voice.time));
    }
    const ALuint s = playing.source;
    alSourcef(s, AL_GAIN, voice.gain);
    // OpenAL requires a pitch above zero, so a voice at 0 or below runs at a hundredth of normal
    // speed.
    alSourcef(s, AL_PITCH, voice.pitch > 0.01f ? voice.pitch : 0.01f);
    // The blend acts as a switch here: above 0.5 the voice sits at its world position, otherwise
    // it is fixed on the listener and has no direction.
    if (voice.spatialBlend > 0.5f) {
      float position[3];
      ToAl(voice.position, position);
      alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcefv(s, AL_POSITION, position);
    } else {
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (voice.paused && state == AL_PLAYING) {
      alSourcePause(s);
    } else if (!voice.paused && state != AL_PLAYING && (fresh || state == AL_PAUSED)) {
      alSourcePlay(s);
    }
  }
  // Removes the sources whose voices are gone; erase returns the next entry, so the iterator
  // advances only when nothing was removed. The buffer stays cached for later voices.
  for (auto it = sources.begin(); it != sources.end();) {
    if (!it->second.seen) {
      alSourceStop(it->second.source);
      alDeleteSources(1, &it->second.source);
      it = sources.erase(it);
    } else {
      ++it;
    }
  }
  PlayVideoTracks();
}

void AudioOutput::PlayVideoTracks() {
  for (auto& [key, playing] : videoSources) {
    playing.seen = false;
  }
  for (const engine::VideoPlayer* player : engine::VideoEngine::Get().Players()) {
    // Players skipped here leave their sources unmarked, so a stopped video loses them below and
    // gets new ones if it plays again. A paused video keeps its sources.
    if (player->IsDestroyed() || !player->clip || !(player->IsPlaying() || player->IsPaused())) {
      continue;
    }
    const auto& tracks = player->clip->AudioTracks();
    for (std::size_t track = 0; track < tracks.size(); ++track) {
      // The key joins player and track number, so two players showing the same clip have separate
      // sources.
      auto [it, fresh] = videoSources.try_emplace(std::pair<const void*, std::size_t>(player, track));
      Playing& playing = it->second;
      playing.seen = true;
      if (fresh) {
        alGenSources(1, &playing.source);
        if (const unsigned buffer = Buffer(tracks[track]); buffer != 0) {
          alSourcei(playing.source, AL_BUFFER, static_cast<ALint>(buffer));
        }
        alSourcei(playing.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(playing.source, AL_SEC_OFFSET, static_cast<float>(player->CurrentTime()));
      }
      const ALuint s = playing.source;
      alSourcef(s, AL_GAIN, player->AudioTrackGain(static_cast<int>(track)));
      ALint state = 0;
      alGetSourcei(s, AL_SOURCE_STATE, &state);
      if (player->IsPaused()) {
        if (state == AL_PLAYING) {
          alSourcePause(s);
        }
        continue;
      }
      float offset = 0.0f;
      alGetSourcef(s, AL_SEC_OFFSET, &offset);
      const double at = player->CurrentTime();
      // The picture's clock leads. With the picture at 3.00 s, sound at 3.10 plays on, while sound
      // at 3.20 is moved back to 3.00. A source that is not playing gets its offset before it
      // starts, which also covers resuming from a pause. The length test keeps a track shorter
      // than the picture from being started again after its end.
      if (at < tracks[track]->Length() && (state != AL_PLAYING || std::abs(offset - at) > kVideoDrift)) {
        alSourcef(s, AL_SEC_OFFSET, static_cast<float>(at));
        if (state != AL_PLAYING) {
          alSourcePlay(s);
        }
      }
    }
  }
  for (auto it = videoSources.begin(); it != videoSources.end();) {
    if (!it->second.seen) {
      alSourceStop(it->second.source);
      alDeleteSources(1, &it->second.source);
      it = videoSources.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace desktop
