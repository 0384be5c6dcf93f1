/*
 * Makes a small blurred picture of the bright parts of a frame. Run first fits two quarter-size
 * targets to the frame, draws the bright parts into the first, then blurs to and fro between the
 * two so that the glow ends in the first, the one Result() names. Ready tells whether both shaders
 * were built.
 */
#include "platform/desktop/BloomPass.h"

#include "platform/desktop/EffectShaders.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace desktop {

BloomPass::BloomPass()
    : brightPass(shaders::kFullScreenVertex, shaders::kBrightPassFragment),
      blur(shaders::kFullScreenVertex, shaders::kBlurFragment) {
  // The triangle's corners come from gl_VertexID, but a core profile still needs a vertex array
  // bound to draw, so this one stays empty.
  glGenVertexArrays(1, &vao);
}

BloomPass::~BloomPass() {
  if (buffers[0] != 0) {
    glDeleteFramebuffers(2, buffers);
    glDeleteTextures(2, textures);
  }
  glDeleteVertexArrays(1, &vao);
}

bool BloomPass::Ready(std::string& error) const {
  for (const GlProgram* program : {&brightPass, &blur}) {
    if (program->Id() == 0) {
      error = program->Error();
      return false;
    }
  }
  return true;
}

// The size rounds down but not below 1: a 1366 x 768 frame gives 341 x 192, a 3 x 3 one 1 x 1.
void BloomPass::EnsureTargets(int width, int height) {
  const int w = std::max(1, width / 4), h = std::max(1, height / 4);
  if (buffers[0] != 0 && w == smallWidth && h == smallHeight) {
    return;
  }
  // Names are made once; a new size only gives the same textures new storage.
  if (buffers[0] == 0) {
    glGenFramebuffers(2, buffers);
    glGenTextures(2, textures);
  }
  smallWidth = w;
  smallHeight = h;
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The shaders sample between texels and count on linear filtering to mix neighbours; clamping
    // stops glow from wrapping round to the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[i], 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void BloomPass::Run(unsigned frameTexture, int width, int height) {
  EnsureTargets(width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao);
  glViewport(0, 0, smallWidth, smallHeight);
  glActiveTexture(GL_TEXTURE0);

  glBindFramebuffer(GL_FRAMEBUFFER, buffers[0]);
  brightPass.Use();
  brightPass.Set("uFrame", 0);
  brightPass.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
  brightPass.Set("uThreshold", kThreshold);
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  blur.Use();
  blur.Set("uImage", 0);
  const glm::vec2 texel(1.0f / static_cast<float>(smallWidth), 1.0f / static_cast<float>(smallHeight));
  // A pass may not read the texture it draws into, hence the pair: across from 0 to 1, then down
  // from 1 to 0.
  for (int round = 0; round < 2; ++round) {
    glBindFramebuffer(GL_FRAMEBUFFER, buffers[1]);
    blur.Set("uStep", glm::vec2(texel.x, 0.0f));
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers[0]);
    blur.Set("uStep", glm::vec2(0.0f, texel.y));
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace desktop
