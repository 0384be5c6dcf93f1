#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

namespace touchtest {

// An engine at 60 frames a second with its raw input and touch layer at hand.
class TouchFixture : public ::testing::Test {
protected:
  engine::Engine engine;
  engine::Input& input = engine.Service<engine::Input>();
  touch::TouchInput& layer = engine.Service<touch::TouchInput>();

  void Frame() { engine.Step(); }
};

} // namespace touchtest
