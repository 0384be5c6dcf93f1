#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// A key capture (the settings page waiting for a key to bind) takes the keys of the first
// frame that has any, and nothing else sees them go down or up.
class KeyCapture : public ::testing::Test {
protected:
  engine::Engine engine;
  engine::Input& input = engine.Service<engine::Input>();
  void Frame() { engine.Step(); }
};

TEST_F(KeyCapture, TakesTheNextFramesKeysAndHidesThemAndTheirRelease) {
  input.CaptureKeys();
  Frame();
  EXPECT_TRUE(input.Capturing());
  EXPECT_TRUE(input.TakeCaptured().empty()); // nothing yet
  input.PressKey("k");
  input.PressKey("Left Shift");
  input.TypeText("k");
  Frame();
  EXPECT_FALSE(input.Capturing());
  EXPECT_FALSE(input.GetKey("k"));
  EXPECT_FALSE(input.GetKeyDown("k"));
  EXPECT_TRUE(input.TypedText().empty());
  EXPECT_EQ(input.TakeCaptured(), (std::vector<std::string>{"k", "Left Shift"}));
  EXPECT_TRUE(input.TakeCaptured().empty()); // handed out once
  input.ReleaseKey("k");
  Frame();
  EXPECT_FALSE(input.GetKeyUp("k"));
  // Once let go, the key is an ordinary key again.
  input.PressKey("k");
  Frame();
  EXPECT_TRUE(input.GetKeyDown("k"));
}

TEST_F(KeyCapture, AKeyHeldFromBeforeIsLetGoAsUsual) {
  input.PressKey("Return");
  Frame();
  input.CaptureKeys();
  input.ReleaseKey("Return");
  Frame();
  EXPECT_TRUE(input.GetKeyUp("Return"));
  EXPECT_TRUE(input.Capturing());
}

TEST_F(KeyCapture, StoppedItLetsTheKeysThrough) {
  input.CaptureKeys();
  input.StopCapture();
  input.PressKey("k");
  Frame();
  EXPECT_TRUE(input.GetKeyDown("k"));
  EXPECT_TRUE(input.TakeCaptured().empty());
}

} // namespace
} // namespace enginetest
