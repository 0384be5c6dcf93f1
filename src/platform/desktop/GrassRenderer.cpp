/*
 * Draws grass with no vertex buffer: Draw drops far tufts, sorts the rest by distance, sends the
 * nearest as uniforms and issues one call whose vertex numbers the shader turns into blades. The
 * caller's list is shortened and reordered on the way.
 */
#include "platform/desktop/GrassRenderer.h"

#include "platform/desktop/EffectShaders.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace desktop {

GrassRenderer::GrassRenderer() : program(shaders::kGrassVertex, shaders::kGrassFragment) {
  glGenVertexArrays(1, &vao);
}

GrassRenderer::~GrassRenderer() {
  glDeleteVertexArrays(1, &vao);
}

bool GrassRenderer::Ready(std::string& error) const {
  if (program.Id() == 0) {
    error = program.Error();
    return false;
  }
  return true;
}

void GrassRenderer::Draw(std::vector<Tuft>& tufts, const Look& look) {
  // Reset first, so that Tufts() gives 0 when the list comes out empty.
  drawn = 0;
  const auto away = [&](const Tuft& t) { return glm::length(t.ground - look.eye); };
  // The radius is added so a tuft stays while its edge is in reach: one of radius 2 goes beyond
  // 47.
  tufts.erase(std::remove_if(tufts.begin(), tufts.end(), [&](const Tuft& t) { return away(t) > kReach + t.radius; }),
              tufts.end());
  if (tufts.empty()) {
    return;
  }
  // Sorted before the cut to kMaxTufts, so the farthest are the ones left out.
  std::sort(tufts.begin(), tufts.end(), [&](const Tuft& a, const Tuft& b) { return away(a) < away(b); });
  drawn = std::min(static_cast<int>(tufts.size()), shaders::kMaxTufts);
  std::vector<glm::vec4> packed;
  packed.reserve(static_cast<std::size_t>(drawn));
  for (int i = 0; i < drawn; ++i) {
    const Tuft& t = tufts[static_cast<std::size_t>(i)];
    packed.emplace_back(t.ground, t.radius);
  }
  program.Use();
  glUniform4fv(glGetUniformLocation(program.Id(), "uTufts"), drawn, glm::value_ptr(packed[0]));
  program.Set("uViewProjection", look.viewProjection);
  program.Set("uEye", look.eye);
  program.Set("uBlades", shaders::kBladesPerTuft);
  program.Set("uTime", look.time);
  program.Set("uWindDirection", look.windDirection);
  program.Set("uWaving", look.waving);
  program.Set("uSunColor", look.sunColor);
  program.Set("uSunDirection", look.sunDirection);
  program.Set("uAmbient", look.ambient);
  program.Set("uFogColor", look.fogColor);
  program.Set("uFogDensity", look.fogDensity);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // A blade is a single triangle that may face either way, so culling would hide some.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao);
  // Ten tufts give 10 * 48 * 3 = 1440 vertices; vertex 300 is blade 100, in tuft 100 / 48 = 2.
  glDrawArrays(GL_TRIANGLES, 0, drawn * shaders::kBladesPerTuft * 3);
}

} // namespace desktop
