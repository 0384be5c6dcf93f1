#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

// The results screen's win and lose poses on the soldier's box figure, while the figure
// has no animation clips of its own: it follows the state the soldier's animator is in
// ("Win": the fist raised over the head, chest out; "Lose": head bowed, shoulders
// slumped) and eases into it at `blendSpeed` (share of the way a second). Any other
// state is the figure's rest pose. A bone the figure lacks is left out.
class ResultsPose : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ResultsPose>& d);

  engine::Ref<engine::GameObject> skeleton;
  float blendSpeed = 6.0f;

  // How far the figure is into the win pose and into the lose pose (0..1 each).
  float Won() const { return won; }
  float Lost() const { return lost; }

protected:
  void OnStart() override;
  void OnLateUpdate() override;

private:
  struct Bone {
    engine::GameObject* object = nullptr;
    glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 win{0.0f};  // degrees from rest
    glm::vec3 lose{0.0f}; // degrees from rest
  };

  std::vector<Bone> bones;
  engine::Animator* animator = nullptr;
  float won = 0.0f;
  float lost = 0.0f;
};

} // namespace game
