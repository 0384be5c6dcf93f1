#include "platform/engine/render/ViewFrustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// A camera at the origin looking down -z with a 90-degree view (16:9), seeing from 0.5
// to 100 metres, and a sun's square map from above; boxes and balls around them.
TEST(ViewFrustum, TellsWhatIsInViewByBoxesAndBalls) {
  const glm::mat4 camera = glm::perspective(glm::radians(90.0f), 16.0f / 9.0f, 0.5f, 100.0f) *
                           glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const engine::ViewFrustum view = engine::ViewFrustum::FromMatrix(camera);
  struct Case {
    const char* what;
    glm::vec3 centre;
    glm::vec3 half; // of the box; the ball is the box's outer ball
    bool box, ball;
  } cases[] = {
      {"straight ahead", {0, 0, -10}, {1, 1, 1}, true, true},
      {"behind the camera", {0, 0, 10}, {1, 1, 1}, false, false},
      {"round the camera, reaching past the near plane", {0, 0, -0.2f}, {0.5f, 0.5f, 0.5f}, true, true},
      {"between the camera and the near plane", {0, 0, -0.2f}, {0.1f, 0.1f, 0.1f}, false, false},
      {"beyond the far plane", {0, 0, -120}, {1, 1, 1}, false, false},
      {"straddling the far plane", {0, 0, -100.5f}, {1, 1, 1}, true, true},
      {"far off to the left", {-40, 0, -10}, {1, 1, 1}, false, false},
      {"half across the left edge", {-17.8f, 0, -10}, {1, 1, 1}, true, true},
      {"above, over the top edge", {0, 13, -10}, {1, 1, 1}, false, false},
      {"a long wall across the view, its middle out of sight", {0, 0, -5}, {200, 1, 0.3f}, true, true},
      {"beside the view, its ball reaching in", {-20.5f, 0, -10}, {1, 1, 0.1f}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view.TouchesBox(c.centre - c.half, c.centre + c.half), c.box) << c.what << " (box)";
    EXPECT_EQ(view.TouchesSphere(c.centre, glm::length(c.half)), c.ball) << c.what << " (ball)";
  }

  // The sun's view: a square map 40 metres across looking straight down.
  const glm::mat4 sun = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 100.0f) *
                        glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, -1));
  const engine::ViewFrustum shadow = engine::ViewFrustum::FromMatrix(sun);
  EXPECT_TRUE(shadow.TouchesBox(glm::vec3(-1, 0, -1), glm::vec3(1, 2, 1))) << "under the sun";
  EXPECT_FALSE(shadow.TouchesBox(glm::vec3(30, 0, 0), glm::vec3(32, 2, 2))) << "off the map";
  EXPECT_TRUE(shadow.TouchesBox(glm::vec3(19, 0, 0), glm::vec3(21, 2, 2))) << "on its edge";
}

} // namespace
