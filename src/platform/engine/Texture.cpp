/*
 * Builds textures from raw bytes, from one colour or from an image file. A texture from a file
 * starts with only its size and an Undecoded record; the first read of its pixels goes through
 * Decode to DecodeNow, which fills the buffer and drops the record. That state is mutable, so even
 * a const read can write to the texture.
 */
#include "platform/engine/Texture.h"

#include "platform/engine/AssetStore.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <stb_image.h>
#include <stdexcept>

namespace engine {

namespace {
// Atomic, so textures built on different threads still draw distinct ids.
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : name(std::move(name)), width(width), height(height), pixels(std::move(pixels)), id(nextTextureId++) {
  // The parameter has been moved from, so the check reads the member; a 2 x 2 texture needs
  // exactly 16 bytes.
  if (width <= 0 || height <= 0 || this->pixels.size() != static_cast<std::size_t>(width) * height * 4) {
    throw std::invalid_argument("texture " + this->name + ": pixels do not match its size");
  }
}

Texture::Texture(std::string name, int width, int height, Undecoded source)
    : name(std::move(name)), width(width), height(height), undecoded(std::make_unique<Undecoded>(std::move(source))),
      id(nextTextureId++) {}

void Texture::DecodeNow() const {
  // Taking the record leaves the member null, so after a successful decode later reads go straight
  // to the pixels.
  const std::unique_ptr<Undecoded> source = std::move(undecoded);
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used.
  stbi_uc* data = stbi_load(source->file.c_str(), &w, &h, &channels, 4);
  if (data == nullptr || w != width || h != height) {
    stbi_image_free(data);
    undecoded = std::make_unique<Undecoded>(*source); // still unread: the next ask tries again
    throw std::runtime_error("cannot read the image '" + source->path +
                             "': " + (data == nullptr ? stbi_failure_reason() : "it changed size since it was loaded"));
  }
  pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
}

Color Texture::PixelAt(int x, int y) const {
  Decode();
  // Coordinates outside the image read the nearest edge pixel: at width 4, x = 9 reads column 3.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f, pixels[at + 3] / 255.0f};
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  undecoded.reset(); // the new pixels replace the file's
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    throw std::invalid_argument("texture " + name + ": pixels do not match its size");
  }
  pixels = std::move(rgba);
  ++version;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, const Color& color) {
  // Rounds to the nearest byte, so 0.5 gives 128; clamping first keeps values such as 1.2 from
  // wrapping round.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = byte(color.r);
    pixels[i + 1] = byte(color.g);
    pixels[i + 2] = byte(color.b);
    pixels[i + 3] = byte(color.a);
  }
  return std::make_shared<Texture>(std::move(name), width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::LoadAsset(AssetStore& store, const std::string& path) {
  const std::string file = store.FileOf(path).string();
  int w = 0, h = 0, channels = 0;
  if (stbi_info(file.c_str(), &w, &h, &channels) == 0 || w <= 0 || h <= 0) {
    throw std::runtime_error("cannot read the image '" + path + "': " + stbi_failure_reason());
  }
  // The constructor used here is private, which make_shared could not reach.
  return std::shared_ptr<Texture>(
      new Texture(std::filesystem::path(path).stem().string(), w, h, Undecoded{file, path}));
}

} // namespace engine
