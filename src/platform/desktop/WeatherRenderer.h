#pragma once

#include "platform/desktop/GlProgram.h"

#include <glm/glm.hpp>
#include <string>

namespace desktop {

// The weather the player chose (QualitySettings::Weather), drawn about the camera over
// the scene: light rain as falling streaks, dust as drifting motes, each one draw of
// vertices the shader places itself (nothing goes up to the GPU but a few values). The
// haze that goes with each is the scene renderer's (Haze()).
class WeatherRenderer {
public:
  WeatherRenderer();
  ~WeatherRenderer();
  WeatherRenderer(const WeatherRenderer&) = delete;
  WeatherRenderer& operator=(const WeatherRenderer&) = delete;
  bool Ready(std::string& error) const;

  // `wind` is the wind's push in metres a second; `time` the game's seconds.
  void Draw(int weather, const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& wind, float time);

  struct Haze {
    glm::vec3 color;
    float mix;        // of the scene's fog colour towards `color`
    float density;    // the fog's density at least
    float skyDimming; // the sky's colour times this
  };
  // How the weather changes the scene's fog and sky.
  static Haze HazeOf(int weather);

  static constexpr int kRainDrops = 1400, kDustMotes = 900;

private:
  GlProgram rain;
  GlProgram dust;
  unsigned vao = 0;
};

} // namespace desktop
