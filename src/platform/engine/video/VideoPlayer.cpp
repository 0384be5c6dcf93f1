/*
 * Keeps a position in seconds, `time`, and derives the frame and picture from it whenever they are
 * asked for. Play registers the player with VideoEngine, which then calls Advance and ShowFrame
 * each frame. Pause and Stop only change the state, and the player stays registered until it is
 * disabled or destroyed.
 */
#include "platform/engine/video/VideoPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/video/VideoEngine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Sums of frame durations carry rounding: a video this close to its end has ended.
constexpr double kEndTolerance = 1e-9;

} // namespace

void VideoPlayer::Describe(TypeDescription<VideoPlayer>& d) {
  d.Field("clip", &VideoPlayer::clip);
  d.Field("playOnStart", &VideoPlayer::playOnStart);
  d.Field("loop", &VideoPlayer::loop);
  d.Field("onEndReached", &VideoPlayer::onEndReached);
  d.Field("onStarted", &VideoPlayer::onStarted);
  d.Field("targetImage", &VideoPlayer::targetImage);
  d.Operation("Play", &VideoPlayer::Play);
  d.Operation("Stop", &VideoPlayer::Stop);
  d.Operation("Pause", &VideoPlayer::Pause);
}
REGISTER_COMPONENT(VideoPlayer);

VideoPlayer::~VideoPlayer() {
  // The engine may already be gone when the player is destroyed, so it is looked up and checked
  // first.
  if (Engine* engine = FindEngine(); registered && engine != nullptr) {
    engine->Service<VideoEngine>().Remove(*this);
  }
}

void VideoPlayer::Register() {
  if (!registered) {
    VideoEngine::Get().Add(*this);
    registered = true;
  }
}

void VideoPlayer::Unregister() {
  if (registered) {
    VideoEngine::Get().Remove(*this);
    registered = false;
  }
}

void VideoPlayer::Play() {
  if (IsDestroyed() || playing) {
    return;
  }
  if (!IsEnabled() || !Owner().ActiveInHierarchy()) {
    Log::Warning("Play of " + DescribeComponent(this) + ": the player is switched off, nothing plays");
    return;
  }
  if (!clip) {
    Log::Warning("Play of " + DescribeComponent(this) + ": the player has no clip");
    return;
  }
  // The tolerance scales with the length: a 10 s clip counts as ended from 10 ns before its end.
  if (time >= clip->Length() * (1.0 - kEndTolerance)) {
    time = 0.0; // ran to its end before: from the top
  }
  playing = true;
  paused = false;
  // Advance does nothing until a later engine frame, so the first picture is not skipped.
  startFrame = GetEngine().clock.frame;
  Register();
  ShowFrame();
  // Fires last, so a handler finds the player fully started and may pause or stop it.
  Guarded(this, "onStarted", [this] { onStarted.Invoke(); });
}

// Does not unregister: Advance can call this while VideoEngine walks its list, and erasing from
// the list there would break the walk.
void VideoPlayer::Stop() {
  playing = false;
  paused = false;
  time = 0.0;
  if (!IsDestroyed()) {
    ShowFrame();
  }
}

void VideoPlayer::ShowFrame() {
  RawImage* image = targetImage.Get();
  std::shared_ptr<Texture> picture = CurrentTexture();
  // Within a run the picture stays the same object, so the image is left alone until the next run.
  if (image == nullptr || !picture || image->texture.Shared() == picture) {
    return;
  }
  image->texture = Asset<Texture>(clip.Path() + "#" + std::to_string(CurrentFrame()), std::move(picture));
}

void VideoPlayer::Pause() {
  // `time` is kept, so Play goes on from here. A player that is not playing does not become
  // paused.
  if (playing) {
    playing = false;
    paused = true;
  }
}

std::int64_t VideoPlayer::CurrentFrame() const {
  if (!clip) {
    return 0;
  }
  // A hair over the exact product, so that 2 x (1/60 s) at 30 frames a second is frame 1.
  const auto frame = static_cast<std::int64_t>(std::floor(time * clip->FrameRate() + 1e-6));
  // At the very end the product equals the frame count: 3 s at 25 frames a second gives 75, held
  // to frame 74.
  return std::clamp<std::int64_t>(frame, 0, clip->FrameCount() - 1);
}

double VideoPlayer::Length() const {
  return clip ? clip->Length() : 0.0;
}

std::int64_t VideoPlayer::FrameCount() const {
  return clip ? clip->FrameCount() : 0;
}

double VideoPlayer::FrameRate() const {
  return clip ? clip->FrameRate() : 0.0;
}

std::shared_ptr<Texture> VideoPlayer::CurrentTexture() const {
  return clip ? clip->Frame(CurrentFrame()) : nullptr;
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (track < 0) {
    throw std::out_of_range("video sound track " + std::to_string(track) + " does not exist");
  }
  // NaN would pass through the clamp below, so the earlier volume stays.
  if (!std::isfinite(volume)) {
    return;
  }
  // Setting track 2 first makes room for three volumes, with tracks 0 and 1 at full volume.
  if (directAudioVolumes.size() <= static_cast<std::size_t>(track)) {
    directAudioVolumes.resize(static_cast<std::size_t>(track) + 1, 1.0f);
  }
  directAudioVolumes[static_cast<std::size_t>(track)] = std::clamp(volume, 0.0f, 1.0f);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
  if (track < 0) {
    throw std::out_of_range("video sound track " + std::to_string(track) + " does not exist");
  }
  const auto at = static_cast<std::size_t>(track);
  return at < directAudioVolumes.size() ? directAudioVolumes[at] : 1.0f;
}

int VideoPlayer::AudioTrackCount() const {
  return clip ? static_cast<int>(clip->AudioTracks().size()) : 0;
}

float VideoPlayer::AudioTrackGain(int track) const {
  return GetDirectAudioVolume(track) * AudioListener::Volume();
}

void VideoPlayer::OnEnable() {
  if (playOnStart) {
    Play();
  }
}

void VideoPlayer::OnDisable() {
  Stop();
  Unregister();
}

void VideoPlayer::OnDestroy() {
  Stop();
  Unregister();
}

bool VideoPlayer::Advance(double realDelta, std::uint64_t frame) {
  if (!playing || startFrame >= frame) {
    return false;
  }
  if (!clip) {
    Stop(); // the clip was taken away while it played
    return false;
  }
  const double length = clip->Length();
  time += realDelta;
  if (time < length * (1.0 - kEndTolerance)) {
    return false;
  }
  if (loop) {
    // Carries the overshoot into the next round: 3.2 s into a 3 s clip becomes 0.2 s. A step
    // longer than several rounds still reports one end.
    time = std::fmod(time, length);
    // A time within the tolerance below the end comes out of fmod unchanged and would report the
    // same end again next frame.
    if (time >= length * (1.0 - kEndTolerance)) {
      time = 0.0;
    }
  } else {
    // Resting at the full length keeps the last frame on show and lets Play see that it must start
    // from the top.
    time = length;
    playing = false;
  }
  return true;
}

} // namespace engine
