#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class AudioSource;
}

namespace kit {

class ThirdPersonController;

// Footstep sounds: every `stepLength` metres the soldier walks on the ground, the next
// of `clips` (in turn) plays once on `audioSource`. Without a controller on the
// soldier every metre of movement over the ground plane counts.
class FootStep : public engine::Component {
public:
  static void Describe(engine::TypeDescription<FootStep>& d);

  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::Asset<engine::AudioClip>> clips;
  float stepLength = 1.4f;
  float volume = 1.0f;

  int StepCount() const { return steps; }

protected:
  void OnEnable() override;
  void OnUpdate() override;

private:
  glm::vec3 last{0.0f};
  float walked = 0.0f;
  int steps = 0;
  std::size_t next = 0;
};

} // namespace kit
