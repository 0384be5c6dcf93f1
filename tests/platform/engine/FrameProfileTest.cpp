#include "EngineTestSupport.h"

#include "platform/engine/FrameProfile.h"
#include "support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::FramePart;
using engine::FrameProfile;

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream cellsOf(line);
    for (std::string cell; std::getline(cellsOf, cell, ',');) {
      cells.push_back(cell);
    }
    rows.push_back(cells);
  }
  return rows;
}

// Each frame is a line; the parts are told apart without counting any time twice, so
// what no part took (other) is never negative and the parts add up to the frame.
TEST(FrameProfile, WritesALineAFrameWhosePartsAddUpToTheFrame) {
  testsupport::TempDir dir;
  testsupport::TestEngine test;
  FrameProfile profile;
  ASSERT_TRUE(profile.Open(dir.Root() / "profile.csv"));
  test.GetEngine().SetProfile(&profile);
  GameObject& o = CreateObject("Busy");
  auto& probe = o.AddComponent<Probe>();
  probe.onUpdate = [](Probe& p) { p.speed = std::sqrt(p.speed + 2.0f); }; // a hook that runs, timed
  probe.StartRoutine(probe.CountFrames());
  test.Step(5);
  test.GetEngine().SetProfile(nullptr);
  test.Step(2); // not timed, not written

  profile = FrameProfile(); // closes the file
  const auto rows = ReadCsv(dir.Root() / "profile.csv");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "game_time_s", "frame_ms", "scripts_ms", "kit_ms", "physics_ms",
                                               "navigation_ms", "animation_ms", "rendering_ms", "other_ms"}));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 10u);
    EXPECT_EQ(std::stoull(rows[r][0]), r) << "frames are numbered from 1";
    EXPECT_NEAR(std::stod(rows[r][1]), static_cast<double>(r) / 60.0, 1e-6);
    double parts = 0.0;
    for (std::size_t c = 3; c < 10; ++c) {
      EXPECT_GE(std::stod(rows[r][c]), 0.0) << rows[0][c] << " of frame " << r;
      parts += std::stod(rows[r][c]);
    }
    EXPECT_NEAR(parts, std::stod(rows[r][2]), 0.001) << "frame " << r;
  }
}

// Time goes to the part of the folder a type was registered from, wherever the sources
// are built from; services and components of other folders keep the stage's part.
TEST(FrameProfile, TellsEachFolderItsPart) {
  struct Case {
    const char* source;
    FramePart part;
  };
  const Case cases[] = {
      {"/work/x/src/game/mission/GameManager.cpp:40", FramePart::Scripts},
      {"../../src/platform/kit/ai/ShooterAI.cpp:12", FramePart::Kit},
      {"src/platform/physics/PhysicsWorld.cpp:62", FramePart::Physics},
      {"/build/../src/platform/nav/NavSystem.cpp:23", FramePart::Navigation},
      {"src/platform/engine/animation/Animator.cpp:9", FramePart::Animation},
      {"src/platform/engine/render/RenderWorld.cpp:14", FramePart::Rendering},
      {"src/platform/desktop/SceneRenderer.cpp:30", FramePart::Rendering},
      {"src/platform/engine/ui/UiSystem.cpp:17", FramePart::Other},
      {"tests/platform/engine/EngineTestSupport.cpp:5", FramePart::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameProfile::PartOfSource(c.source, FramePart::Other), c.part) << c.source;
  }
  EXPECT_EQ(FrameProfile::PartOfSource("src/platform/engine/audio/AudioEngine.cpp", FramePart::Rendering),
            FramePart::Rendering)
      << "a folder of no part keeps the stage's";
}

} // namespace
} // namespace enginetest
