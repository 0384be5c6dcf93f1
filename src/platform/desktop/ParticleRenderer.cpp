/*
 * Turns the scene's particles into triangles on the processor and sends them to the card in one
 * streamed vertex buffer. The constructor records the vertex layout once in a vertex array object;
 * Draw then refills the shared vertex list, which keeps its capacity from frame to frame, uploads
 * it and draws it. A GL context must be current for the whole life of the object.
 */
#include "platform/desktop/ParticleRenderer.h"

#include "platform/desktop/Shaders.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderWorld.h"

#include <algorithm>
#include <cstddef>
#include <epoxy/gl.h>

namespace desktop {

ParticleRenderer::ParticleRenderer() : program(shaders::kParticleVertex, shaders::kParticleFragment) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
}

bool ParticleRenderer::Ready(std::string& error) const {
  if (program.Id() == 0) {
    error = program.Error();
    return false;
  }
  return true;
}

void ParticleRenderer::Draw(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& eye,
                            const glm::vec3& fogColor, float fogDensity) {
  vertices.clear();
  count = 0;
  // The camera's right and up in the world: the rows of its view's rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  // Two triangles, six corners, sharing the diagonal from (-1, -1) to (1, 1).
  static constexpr glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (engine::ParticleSystem* system : engine::RenderWorld::Current().ParticleSystems()) {
    if (!system->IsActiveAndEnabled()) {
      continue;
    }
    for (const auto& p : system->Particles()) {
      const float half = p.size * 0.5f;
      const glm::vec4 color = p.color.ToVec4();
      const float speed = glm::length(p.velocity);
      // A particle almost at rest has no usable direction, so it falls through to the plain
      // square.
      if (system->stretch > 0.0f && speed > 1e-3f) {
        // A streak from its tail to its head, across as wide as the particle, turned
        // about its line to face the camera.
        const glm::vec3 along = p.velocity / speed;
        // A streak never reaches back past the particle's origin: at speed 10 and stretch 0.1 it
        // is 1 long, but 0.3 while the particle has gone only 0.3.
        const float length = std::min(speed * system->stretch, glm::length(p.position - p.origin));
        const glm::vec3 middle = p.position - along * (length * 0.5f);
        glm::vec3 across = glm::cross(along, eye - middle);
        const float width = glm::length(across);
        // Seen exactly along its line the cross product vanishes; the camera's right replaces a
        // division by zero.
        across = width > 1e-5f ? across / width : right;
        for (const glm::vec2& c : kCorners) {
          vertices.push_back({middle + across * (c.x * half) + along * (c.y * length * 0.5f), c, color});
        }
        ++count;
        continue;
      }
      for (const glm::vec2& c : kCorners) {
        vertices.push_back({p.position + (right * c.x + up * c.y) * half, c, color});
      }
      ++count;
    }
  }
  if (count == 0) {
    return;
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // New storage every frame, so the driver need not wait for a draw still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  program.Use();
  program.Set("uViewProjection", viewProjection);
  program.Set("uCameraPosition", eye);
  program.Set("uFogColor", fogColor);
  program.Set("uFogDensity", fogDensity);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  // Clearing the depth buffer obeys this mask too: left off, the next frame's clear would keep the
  // old depths.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

} // namespace desktop
