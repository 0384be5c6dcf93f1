#pragma once

#include <cstdint>
#include <map>

namespace engine {
class Texture;
}

namespace desktop {

// GPU copies of the game's textures, uploaded on first use and again whenever a
// texture's pixels change.
class TextureCache {
public:
  ~TextureCache();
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
    bool used = true;
    bool translucent = false;
  };
  std::map<std::uint64_t, Entry> entries; // by texture id: a freed texture's address may come back
  unsigned white = 0;
};

} // namespace desktop
