#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The soldier's health on the play controls: `bar` (a filled image) shows the share of
// health left, `label` the health as a whole number. A soldier still alive never shows
// 0, however little he has left; a dead one shows 0 and an empty bar. At `lowHealth`
// (a share) or less the bar turns `lowColor`, otherwise it is `color`. The soldier is
// the active object tagged `soldierTag`; without one both are left as they are.
class HealthBar : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HealthBar>& d);

  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> label;
  std::string soldierTag = "Player";
  float lowHealth = 0.3f;
  engine::Color color{0.35f, 0.9f, 0.4f, 0.95f};
  engine::Color lowColor{0.95f, 0.25f, 0.2f, 0.95f};

  // The share of health left, 0 to 1 (0 for a maximum of 0 or less).
  static float Fraction(float current, float maximum);
  // The number shown: rounded up while anything is left, so only a dead soldier shows 0.
  static int Number(float current);

protected:
  void OnLateUpdate() override;

private:
  engine::Ref<engine::GameObject> soldier;
};

} // namespace game
