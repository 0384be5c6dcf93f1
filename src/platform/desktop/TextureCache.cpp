/*
 * Get finds or makes the entry under the texture's id, uploads the pixels again when the version
 * or the size limit differs from the last upload, and marks the entry used. Translucent goes
 * through Get first, so asking it also keeps an entry alive. Sweep deletes the entries left
 * unmarked and clears the marks of the others. These calls and the destructor use OpenGL, so its
 * context must be current.
 */
#include "platform/desktop/TextureCache.h"

#include "platform/engine/Texture.h"
#include "platform/engine/device/QualitySettings.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace desktop {
namespace {

// Replaces the storage under the same name, so names handed out earlier stay valid, and leaves the
// texture bound to the active unit.
void Upload(unsigned id, int width, int height, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The picture at 1/2^limit of its size on each side (at least a texel), each texel the
// mean of the block of the full picture it covers.
void Reduce(const std::vector<std::uint8_t>& pixels, int width, int height, int limit, int& outWidth, int& outHeight,
            std::vector<std::uint8_t>& out) {
  const int step = 1 << limit;
  outWidth = std::max(1, width >> limit);
  outHeight = std::max(1, height >> limit);
  out.assign(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4, 0);
  for (int y = 0; y < outHeight; ++y) {
    // The clamp matters for a side shorter than the step: height 2 at limit 2 has step 4, and its
    // one row averages rows 0 and 1.
    const int y0 = y * step, y1 = std::min(height, y0 + step);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = x * step, x1 = std::min(width, x0 + step);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::size_t at = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + sx) * 4;
          for (int c = 0; c < 4; ++c) {
            sum[c] += pixels[at + c];
          }
        }
      }
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) + x) * 4;
      for (int c = 0; c < 4; ++c) {
        // Half the count is added to round to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3,
        // not 2.
        out[to + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
      }
    }
  }
}

} // namespace

TextureCache::~TextureCache() {
  for (auto& [id, entry] : entries) {
    glDeleteTextures(1, &entry.id);
  }
  if (white != 0) {
    glDeleteTextures(1, &white);
  }
}

unsigned TextureCache::Get(const engine::Texture* texture) {
  if (texture == nullptr) {
    // The white pixel is kept outside the entries, so Sweep leaves it alone.
    if (white == 0) {
      const std::uint32_t pixel = 0xffffffffu;
      glGenTextures(1, &white);
      Upload(white, 1, 1, &pixel);
    }
    return white;
  }
  Entry& e = entries[texture->Id()];
  if (e.id == 0) {
    glGenTextures(1, &e.id);
  }
  const int limit = followsQuality ? engine::QualitySettings::TextureLimit() : 0;
  if (e.version != texture->Version() || e.limit != limit) {
    // Rows from the top in the game, from the bottom in OpenGL: texture coordinates
    // flip v instead of the pixels.
    if (limit > 0 && (texture->Width() > 1 || texture->Height() > 1)) {
      int width = 0, height = 0;
      Reduce(texture->Pixels(), texture->Width(), texture->Height(), limit, width, height, reduced);
      Upload(e.id, width, height, reduced.data());
    } else {
      Upload(e.id, texture->Width(), texture->Height(), texture->Pixels().data());
    }
    e.limit = limit;
    e.version = texture->Version();
    const auto& pixels = texture->Pixels();
    e.translucent = false;
    for (std::size_t i = 3; i < pixels.size() && !e.translucent; i += 4) {
      // Alpha from 250 up counts as opaque. The full picture is scanned, not the reduced one, so
      // the answer is the same at every limit.
      e.translucent = pixels[i] < 250;
    }
  }
  e.used = true;
  return e.id;
}

bool TextureCache::Translucent(const engine::Texture* texture) {
  if (texture == nullptr) {
    return false;
  }
  Get(texture);
  return entries[texture->Id()].translucent;
}

void TextureCache::Sweep() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (!it->second.used) {
      glDeleteTextures(1, &it->second.id);
      it = entries.erase(it);
    } else {
      // An entry goes at the second sweep in a row without a Get between them; a later Get makes
      // it anew.
      it->second.used = false;
      ++it;
    }
  }
}

} // namespace desktop
