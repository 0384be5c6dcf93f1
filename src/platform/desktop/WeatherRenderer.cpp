/*
 * Draws rain as lines and dust as points around the eye, with one program for each and no vertex
 * buffers. Draw does nothing for other weather values; HazeOf separately supplies the matching fog
 * and sky values.
 */
#include "platform/desktop/WeatherRenderer.h"

#include "platform/desktop/EffectShaders.h"
#include "platform/engine/device/QualitySettings.h"

#include <epoxy/gl.h>

namespace desktop {

WeatherRenderer::WeatherRenderer()
    : rain(shaders::kWeatherVertex, shaders::kWeatherFragment, "#define RAIN\n"),
      dust(shaders::kWeatherVertex, shaders::kWeatherFragment) {
  // A core profile context refuses to draw without a bound vertex array, even one with no
  // attributes.
  glGenVertexArrays(1, &vao);
}

WeatherRenderer::~WeatherRenderer() {
  glDeleteVertexArrays(1, &vao);
}

bool WeatherRenderer::Ready(std::string& error) const {
  for (const GlProgram* program : {&rain, &dust}) {
    if (program->Id() == 0) {
      error = program->Error();
      return false;
    }
  }
  return true;
}

WeatherRenderer::Haze WeatherRenderer::HazeOf(int weather) {
  switch (weather) {
  case engine::QualitySettings::kRain:
    return {{0.52f, 0.56f, 0.6f}, 0.6f, 0.011f, 0.72f};
  case engine::QualitySettings::kDust:
    return {{0.78f, 0.64f, 0.45f}, 0.7f, 0.014f, 0.9f};
  default:
    // Neutral values: no mixing, no minimum density, and a sky multiplied by 1.
    return {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 1.0f};
  }
}

void WeatherRenderer::Draw(int weather, const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& wind,
                           float time) {
  const bool raining = weather == engine::QualitySettings::kRain;
  if (!raining && weather != engine::QualitySettings::kDust) {
    return;
  }
  const GlProgram& program = raining ? rain : dust;
  program.Use();
  program.Set("uViewProjection", viewProjection);
  program.Set("uEye", eye);
  program.Set("uTime", time);
  program.Set("uWind", wind);
  program.Set("uBox", raining ? 36.0f : 30.0f);
  program.Set("uColor", raining ? glm::vec4(0.75f, 0.8f, 0.88f, 0.45f) : glm::vec4(0.86f, 0.74f, 0.55f, 0.7f));
  glEnable(GL_DEPTH_TEST);
  // Particles are still tested against the scene's depth, but do not write theirs, so they cannot
  // hide one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao);
  if (raining) {
    // Each drop is a line of two vertices.
    glDrawArrays(GL_LINES, 0, kRainDrops * 2);
  } else {
    glEnable(GL_PROGRAM_POINT_SIZE);
    glDrawArrays(GL_POINTS, 0, kDustMotes);
    glDisable(GL_PROGRAM_POINT_SIZE);
  }
  // Must be turned back on, or a later clear of the depth buffer would have no effect.
  glDepthMask(GL_TRUE);
}

} // namespace desktop
