/*
 * Keeps the list of registered players and drives them once a frame. Each is advanced and shown
 * first, and the end events fire in a second pass.
 */
#include "platform/engine/video/VideoEngine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/Ref.h"
#include "platform/engine/video/VideoPlayer.h"

#include <algorithm>

namespace engine {

REGISTER_ENGINE_SERVICE(VideoEngine, service_order::kVideo);

VideoEngine& VideoEngine::Get() {
  return Engine::Current().Service<VideoEngine>();
}

void VideoEngine::Add(VideoPlayer& player) {
  // A player listed twice would move on twice a frame.
  if (std::find(players.begin(), players.end(), &player) == players.end()) {
    players.push_back(&player);
  }
}

void VideoEngine::Remove(VideoPlayer& player) {
  std::erase(players, &player);
}

void VideoEngine::OnInput() {
  const Clock& clock = Engine::Current().clock;
  // Every video moves on first; the end events, which may start, stop or destroy
  // players, fire afterwards.
  std::vector<Ref<VideoPlayer>> ended;
  for (VideoPlayer* player : players) {
    if (player->IsDestroyed()) {
      continue;
    }
    if (player->Advance(clock.realDelta, clock.frame)) {
      ended.emplace_back(player);
    }
    player->ShowFrame();
  }
  // A handler may destroy a player that is still waiting here; its Ref then gives null and its
  // event is skipped.
  for (const Ref<VideoPlayer>& ref : ended) {
    if (VideoPlayer* player = ref.Get()) {
      Guarded(player, "onEndReached", [player] { player->onEndReached.Invoke(); });
    }
  }
}

} // namespace engine
