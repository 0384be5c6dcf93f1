#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace engine {
class Texture;
}

namespace desktop {

// GPU copies of the game's textures, uploaded on first use and again whenever a
// texture's pixels change. A cache of the scene's textures follows the quality's
// texture size limit: each texture goes up at 1/2^limit of its size on each side (each
// texel the mean of the block it stands for), and again at the new size when the limit
// changes; the interface's textures always go up whole.
class TextureCache {
public:
  explicit TextureCache(bool followsQuality = false) : followsQuality(followsQuality) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  // The GL texture name for `texture` (a white pixel for nullptr).
  unsigned Get(const engine::Texture* texture);
  // True when some pixel of the texture is see-through (nullptr: the white pixel is not).
  bool Translucent(const engine::Texture* texture);
  // Forgets textures not used since the last call (after a scene change).
  void Sweep();

private:
  struct Entry {
    unsigned id = 0;
    std::uint64_t version = 0;
    int limit = 0;
    bool used = true;
    bool translucent = false;
  };
  std::map<std::uint64_t, Entry> entries; // by texture id: a freed texture's address may come back
  unsigned white = 0;
  bool followsQuality = false;
  std::vector<std::uint8_t> reduced;
};

} // namespace desktop
