#include "platform/desktop/TextureCache.h"

#include "platform/engine/Texture.h"

#include <epoxy/gl.h>

namespace desktop {
namespace {

void Upload(unsigned id, int width, int height, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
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
  if (e.version != texture->Version()) {
    // Rows from the top in the game, from the bottom in OpenGL: texture coordinates
    // flip v instead of the pixels.
    Upload(e.id, texture->Width(), texture->Height(), texture->Pixels().data());
    e.version = texture->Version();
    const auto& pixels = texture->Pixels();
    e.translucent = false;
    for (std::size_t i = 3; i < pixels.size() && !e.translucent; i += 4) {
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
      it->second.used = false;
      ++it;
    }
  }
}

} // namespace desktop
