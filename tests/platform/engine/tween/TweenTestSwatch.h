#pragma once

#include "platform/engine/ColorTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <string>
#include <vector>

namespace enginetest {

// A coloured thing for fade and colour tweens: it keeps its colour and notes, in
// Writes(), the name of its object each time the colour is set.
class TweenTestSwatch : public engine::Component, public engine::ColorTarget {
public:
  static void Describe(engine::TypeDescription<TweenTestSwatch>& d);
  static std::vector<std::string>& Writes();

  engine::Color color = engine::Color::White();

  engine::Color GetColor() const override { return color; }
  void SetColor(const engine::Color& c) override;
};

} // namespace enginetest
