/*
 * Steps a headless engine frame by frame and checks what the glitch and TV noise filters report
 * about themselves, without looking at a picture. A test adds filters to a camera object, sets
 * their public fields, advances frames and then reads RunningTime and CurrentLook. Those values
 * are checked after at least one step, since the step is what moves a filter on. Whether the
 * device supports effects is static state shared by the filters, so the fixture puts it back after
 * every test.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/fx/GlitchEffect.h"
#include "platform/fx/TvNoiseEffect.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

namespace fxtest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ScreenFilterTest : public ::testing::Test {
protected:
  // The support flag is static and outlives the engine, so a test that turns it off would leave
  // later tests with filters that refuse to start. Resetting it in the destructor also covers a
  // test that ends early on a failed ASSERT.
  ~ScreenFilterTest() override { fx::ScreenFilter::SetDeviceSupportsEffects(true); }

  engine::Engine engine;
  // Members are built in the order they are declared, so the engine already exists when this
  // object is created. Keep the engine above it.
  engine::GameObject& camera = engine::CreateObject("Main Camera");

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(kFrame);
    }
  }
};

class FiltersInRealTime : public ScreenFilterTest, public ::testing::WithParamInterface<double> {};

TEST_P(FiltersInRealTime, MoveOnWhateverTheTimeScale) {
  auto& glitch = camera.AddComponent<fx::GlitchEffect>();
  auto& noise = camera.AddComponent<fx::TvNoiseEffect>();
  glitch.verticalJump = 0.5f;
  noise.rollSpeed = 0.25f;
  engine::Time::SetScale(GetParam());
  Frames(31);
  EXPECT_NEAR(glitch.RunningTime(), 31 * kFrame, 1e-9);
  EXPECT_NEAR(noise.RunningTime(), 31 * kFrame, 1e-9);
  // 31 frames are 0.5167 s of real time, and a quarter roll a second makes 0.129 of a roll, still
  // short of the first wrap.
  EXPECT_NEAR(noise.CurrentLook().rollPosition, 31 * kFrame * 0.25, 1e-5);
  // 0.5167 s x 0.5 x 11.3 gives 2.919. The offset keeps only the fraction, 0.919, which is why two
  // whole rolls are taken off.
  EXPECT_NEAR(glitch.CurrentLook().jumpOffset, 31 * kFrame * 0.5 * 11.3 - 2.0, 1e-4) << "rolled twice, wrapping";
}

// Normal speed, slow motion, a full pause and a scale so small that game time practically stands
// still. The expected numbers are the same for the four, as they come from real frame time alone.
INSTANTIATE_TEST_SUITE_P(Fx, FiltersInRealTime, ::testing::Values(1.0, 0.4, 0.0, 1e-10));

TEST_F(ScreenFilterTest, TheRandomPartsChangeOncePerJitterStepAndRepeatForTheSameSeed) {
  auto& a = camera.AddComponent<fx::GlitchEffect>();
  auto& b = engine::CreateObject("Other Camera").AddComponent<fx::GlitchEffect>();
  auto& c = engine::CreateObject("Third Camera").AddComponent<fx::GlitchEffect>();
  a.jitterRate = b.jitterRate = c.jitterRate = 30.0f; // a step every two frames at 60 a second
  a.seed = b.seed = 7;
  c.seed = 8;
  // One frame at 30 steps a second is half a step, so the filters are still in step 0 when the
  // first seeds are read.
  Frames(1);
  const std::uint32_t first = a.CurrentLook().lineSeed;
  EXPECT_EQ(b.CurrentLook().lineSeed, first);
  EXPECT_NE(c.CurrentLook().lineSeed, first);
  // Three frames in total make 1.5 steps, which puts the filter in step 1, away from a step
  // boundary where rounding could decide the result.
  Frames(2);
  EXPECT_NE(a.CurrentLook().lineSeed, first);
  EXPECT_EQ(a.CurrentLook().lineSeed, b.CurrentLook().lineSeed);
  EXPECT_EQ(a.CurrentLook().shake, b.CurrentLook().shake);
  EXPECT_EQ(a.JitterStep(), 1u);
}

TEST_F(ScreenFilterTest, ShakeAndColourSplitStayWithinTheirAuthoredStrengths) {
  auto& glitch = camera.AddComponent<fx::GlitchEffect>();
  glitch.intensity = 0.5f;
  glitch.horizontalShake = 1.0f;
  glitch.colorDrift = 1.0f;
  bool moved = false;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // The limits scale with intensity: at 0.5 the shake may reach 0.1 and the colour split 0.02,
    // to either side.
    EXPECT_LE(std::abs(glitch.CurrentLook().shake), 0.5f * 0.2f);
    EXPECT_LE(std::abs(glitch.CurrentLook().colorSplit), 0.5f * 0.04f);
    // A filter that stayed at zero would meet both limits, so the test also demands that the shake
    // showed up at least once in the two seconds.
    moved = moved || glitch.CurrentLook().shake != 0.0f;
  }
  EXPECT_TRUE(moved);
  glitch.intensity = 0.0f;
  Frames(1);
  EXPECT_EQ(glitch.CurrentLook().shake, 0.0f);
  EXPECT_EQ(glitch.CurrentLook().colorSplit, 0.0f);
  EXPECT_EQ(glitch.CurrentLook().lineShift, 0.0f);
  EXPECT_EQ(glitch.CurrentLook().lineThreshold, 1.0f) << "no line tears";
}

TEST_F(ScreenFilterTest, ADisabledFilterStandsStill) {
  auto& noise = camera.AddComponent<fx::TvNoiseEffect>();
  Frames(3);
  noise.SetEnabled(false);
  const double time = noise.RunningTime();
  const float roll = noise.CurrentLook().rollPosition;
  Frames(10);
  EXPECT_EQ(noise.RunningTime(), time);
  EXPECT_EQ(noise.CurrentLook().rollPosition, roll);
  EXPECT_FALSE(noise.IsShowing());
  noise.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(noise.IsShowing());
  EXPECT_GT(noise.RunningTime(), time);
}

// The kind of addition a game makes to a filter: a step one frame after it starts,
// and a routine of the filter's own.
class FxTestStartedFilter : public fx::GlitchEffect {
public:
  int started = 0;
  std::uint64_t startedOnFrame = 0;
  int routineFrames = 0;

protected:
  void OnFilterStarted() override {
    ++started;
    startedOnFrame = engine::Time::FrameCount();
    StartRoutine(Count());
  }

private:
  engine::Routine Count() {
    for (;;) {
      // Waiting before counting means that the frame on which the routine starts is not counted.
      // With the start on frame 2, five more frames give exactly 5.
      co_await engine::NextFrame();
      ++routineFrames;
    }
  }
};

TEST_F(ScreenFilterTest, AFilterThatCanBeDrawnRunsItsStartStepOnTheNextFrameEvenIfSwitchedOffMeanwhile) {
  auto& filter = camera.AddComponent<FxTestStartedFilter>();
  Frames(1); // starts
  EXPECT_EQ(filter.started, 0);
  // The start step is already due by now, and switching the filter off must not cancel it.
  filter.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(filter.started, 1);
  EXPECT_EQ(filter.startedOnFrame, 2u);
  Frames(5);
  EXPECT_EQ(filter.started, 1);
  EXPECT_EQ(filter.routineFrames, 5) << "switching the filter off does not stop its routine";
}

TEST_F(ScreenFilterTest, AFilterTheDeviceCannotDrawSwitchesItselfOffAtStart) {
  auto& own = camera.AddComponent<FxTestStartedFilter>();
  own.supported = false;
  // One filter is refused through its own field and the other through the device flag. Both are
  // set before the first frame, because support is checked when a filter starts. Either way the
  // filter ends with its supported field false.
  fx::ScreenFilter::SetDeviceSupportsEffects(false);
  auto& device = engine::CreateObject("Other Camera").AddComponent<FxTestStartedFilter>();
  Frames(3);
  for (FxTestStartedFilter* f : {&own, &device}) {
    EXPECT_FALSE(f->IsEnabled());
    EXPECT_FALSE(f->supported);
    EXPECT_FALSE(f->IsShowing());
    EXPECT_EQ(f->started, 0);
    EXPECT_EQ(f->RunningTime(), 0.0);
  }
}

TEST_F(ScreenFilterTest, FiltersAreAuthoredInSceneData) {
  testsupport::LoadScene(engine, R"({ "objects": [ { "name": "Camera", "components": [
                      { "type": "GlitchEffect", "enabled": false, "intensity": 0.5, "colorDrift": 0.8, "seed": 3 },
                      { "type": "TvNoiseEffect", "enabled": false, "grain": 0.9, "scanLineCount": 300,
                        "jitterRate": 12 } ] } ] })",
                         "Camera", 0, "scenes/camera.json");
  auto* glitch = engine::FindObjectOfType<fx::GlitchEffect>();
  auto* noise = engine::FindObjectOfType<fx::TvNoiseEffect>();
  ASSERT_NE(glitch, nullptr);
  ASSERT_NE(noise, nullptr);
  EXPECT_FALSE(glitch->IsEnabled());
  EXPECT_FLOAT_EQ(glitch->intensity, 0.5f);
  EXPECT_FLOAT_EQ(glitch->colorDrift, 0.8f);
  EXPECT_EQ(glitch->seed, 3);
  EXPECT_FLOAT_EQ(noise->grain, 0.9f);
  EXPECT_EQ(noise->scanLineCount, 300);
  EXPECT_FLOAT_EQ(noise->jitterRate, 12.0f);
  // Both filters are authored as disabled, so the noise filter has to be switched on and stepped
  // before the loaded values can appear in its look.
  noise->SetEnabled(true);
  Frames(2);
  EXPECT_FLOAT_EQ(noise->CurrentLook().grain, 0.9f);
  EXPECT_EQ(noise->CurrentLook().scanLineCount, 300);
}

} // namespace
} // namespace fxtest
