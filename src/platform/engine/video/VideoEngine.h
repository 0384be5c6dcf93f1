#pragma once

#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"

#include <vector>

namespace engine {

class VideoPlayer;

// The video players of the running game, one per engine. Once a frame, with the input
// (stage 1), it moves every playing video on by the frame's real duration and shows
// the frame it reached on the player's target picture; a video started during a frame
// first moves on the frame after. End events of the videos that ran out then fire,
// each behind the error boundary.
class VideoEngine : public FrameSystem {
public:
  static VideoEngine& Get();

  // The players that have been started and are still on.
  const std::vector<VideoPlayer*>& Players() const { return players; }

  void OnInput() override;

private:
  friend class VideoPlayer;
  void Add(VideoPlayer& player);
  void Remove(VideoPlayer& player);

  std::vector<VideoPlayer*> players;
};

} // namespace engine
