#pragma once

#include "platform/desktop/GlProgram.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace desktop {

// Blades of grass in a tuft about each of the scene's grass objects (those tagged
// "Grass") near the camera, swaying with the wind as the terrain's grass settings say:
// how fast (grassWavingSpeed), how far (grassWavingAmount) and how much they flutter
// (grassWavingStrength). One draw of vertices the shader places itself.
class GrassRenderer {
public:
  GrassRenderer();
  ~GrassRenderer();
  GrassRenderer(const GrassRenderer&) = delete;
  GrassRenderer& operator=(const GrassRenderer&) = delete;
  bool Ready(std::string& error) const;

  struct Tuft {
    glm::vec3 ground; // the middle of the tuft, on the ground
    float radius;
  };
  struct Look {
    glm::mat4 viewProjection;
    glm::vec3 eye;
    float time;
    glm::vec2 windDirection; // along the ground, unit length
    glm::vec3 waving;        // speed, amount, strength
    glm::vec3 sunColor, sunDirection, ambient, fogColor;
    float fogDensity;
  };
  // Draws the tufts nearest first, as many as the shader holds.
  void Draw(std::vector<Tuft>& tufts, const Look& look);
  int Tufts() const { return drawn; }

  // Tufts farther than this from the camera are not drawn.
  static constexpr float kReach = 45.0f;

private:
  GlProgram program;
  unsigned vao = 0;
  int drawn = 0;
};

} // namespace desktop
