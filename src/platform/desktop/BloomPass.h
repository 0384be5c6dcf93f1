#pragma once

#include "platform/desktop/GlProgram.h"

#include <string>

namespace desktop {

// A cheap glow about the brightest parts of the frame: its bright parts at a quarter
// of the frame's size, blurred across and down twice at that size; the frame's last pass
// adds the result over the picture. Only the small pictures are drawn here.
class BloomPass {
public:
  BloomPass();
  ~BloomPass();
  BloomPass(const BloomPass&) = delete;
  BloomPass& operator=(const BloomPass&) = delete;
  bool Ready(std::string& error) const;

  // From the frame in `frameTexture` (width x height); leaves the glow in Result().
  // Ends with the window's framebuffer bound and its viewport unset.
  void Run(unsigned frameTexture, int width, int height);
  unsigned Result() const { return textures[0]; }

  // How bright a pixel must be (its brightest channel, 0..1) to glow, and how much of
  // the glow the picture gets.
  static constexpr float kThreshold = 0.8f;
  static constexpr float kStrength = 0.7f;

private:
  void EnsureTargets(int width, int height);
  GlProgram brightPass;
  GlProgram blur;
  unsigned buffers[2] = {0, 0};
  unsigned textures[2] = {0, 0};
  unsigned vao = 0;
  int smallWidth = 0, smallHeight = 0;
};

} // namespace desktop
