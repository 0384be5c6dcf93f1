#pragma once

#include "platform/desktop/GlProgram.h"

#include <glm/glm.hpp>
#include <vector>

namespace desktop {

// Draws the particles of every playing particle system of the scene as squares that
// face the camera, each of its particle's size and colour, round and soft at the
// edge, in the scene's fog: smoke, sparks, the fire of a blast, a marker's glow. All
// of them go up as one buffer and one draw a frame. They are tested against the
// scene's depth but hide nothing behind them.
class ParticleRenderer {
public:
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;
  // False (with the reason) when the shader would not build.
  bool Ready(std::string& error) const;

  // `view` is the camera's view matrix, the fog as the scene's lit shader has it.
  void Draw(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& eye, const glm::vec3& fogColor,
            float fogDensity);
  // Particles drawn in the last frame.
  int Count() const { return count; }

private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 corner; // -1..1 across the square
    glm::vec4 color;
  };
  GlProgram program;
  std::vector<Vertex> vertices;
  unsigned vao = 0, vbo = 0;
  int count = 0;
};

} // namespace desktop
