/*
 * Reads the back buffer of the current GL context into memory, puts the top row first with full
 * alpha and writes it as a PNG, so it must run after the frame is drawn and before the buffers are
 * swapped.
 */
#include "platform/desktop/Screenshot.h"

#include <algorithm>
#include <cstdint>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <vector>

namespace desktop {

bool SaveScreenshot(int width, int height, const std::string& file, std::string& error) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK belongs to the window's own framebuffer, so that one must be bound for reading here.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL counts rows from the bottom, images from the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  for (std::size_t i = 3; i < flipped.size(); i += 4) {
    flipped[i] = 255; // the frame is opaque
  }
  if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

} // namespace desktop
