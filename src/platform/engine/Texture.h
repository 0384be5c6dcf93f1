#pragma once

#include "platform/engine/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

// An image: camouflage patterns, icons, portraits, terrain, UI sprites. Its name is
// its file name without folder or extension ("AK47_Camo2"); the game matches
// textures by that name. Pixels are RGBA, 8 bits each, rows from the top.
class Texture {
public:
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

  const std::string& Name() const { return name; }
  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<std::uint8_t>& Pixels() const {
    Decode();
    return pixels;
  }
  Color PixelAt(int x, int y) const;
  // Bumped when the pixels change, so that the window knows to upload them again.
  std::uint64_t Version() const { return version; }
  // Unique for the run: no two textures ever share it, even one freed and one made later.
  std::uint64_t Id() const { return id; }
  void SetPixels(std::vector<std::uint8_t> rgba);

  // One colour all over (generated content, tests).
  static std::shared_ptr<Texture> Solid(std::string name, int width, int height, const Color& color);
  // PNG, JPEG, TGA or BMP under the content folder. The file's header is read at once
  // (a file that is no image is refused here); its pixels when first asked for, so
  // that a headless run, which never draws, does not spend its start decoding them.
  static std::shared_ptr<Texture> LoadAsset(AssetStore& store, const std::string& path);

private:
  struct Undecoded {
    std::string file;
    std::string path; // as the content names it, for the message
  };
  Texture(std::string name, int width, int height, Undecoded source);
  // Reads the pixels of a texture loaded from a file, if not yet; raises what loading
  // it whole would have raised when the file cannot be decoded after all.
  void Decode() const {
    if (undecoded) {
      DecodeNow();
    }
  }
  void DecodeNow() const;

  std::string name;
  int width;
  int height;
  mutable std::vector<std::uint8_t> pixels;
  mutable std::unique_ptr<Undecoded> undecoded; // the file its pixels are still in
  std::uint64_t version = 1;
  std::uint64_t id;
};

} // namespace engine
