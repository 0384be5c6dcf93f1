#include "platform/engine/Texture.h"
#include "platform/engine/AssetStore.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdexcept>
#include <vector>

namespace {

using engine::Color;
using engine::Texture;

// A picture file's size is known as it loads; its pixels are read from the file when
// first asked for (a headless run never asks), and are the file's whichever is asked.
TEST(TextureFile, TheSizeComesAtOnceAndThePixelsWhenFirstAskedFor) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Root() / "textures");
  // 3 x 2: red, green, blue over white, black, half-clear grey.
  const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                          255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
  const std::string file = (dir.Root() / "textures" / "Flag.png").string();
  ASSERT_NE(stbi_write_png(file.c_str(), 3, 2, 4, rgba.data(), 3 * 4), 0);
  engine::AssetStore store(dir.Root());

  for (const bool pixelsFirst : {false, true}) {
    const auto texture = Texture::LoadAsset(store, "textures/Flag.png");
    EXPECT_EQ(texture->Name(), "Flag");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    if (pixelsFirst) {
      EXPECT_EQ(texture->Pixels(), rgba);
    }
    EXPECT_EQ(texture->PixelAt(2, 0).b, 1.0f);
    EXPECT_EQ(texture->PixelAt(0, 1).g, 1.0f);
    EXPECT_NEAR(texture->PixelAt(2, 1).a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(texture->Pixels(), rgba);
  }

  // New pixels set before the file was read replace the file's.
  const auto painted = Texture::LoadAsset(store, "textures/Flag.png");
  std::vector<std::uint8_t> black(3 * 2 * 4, 0);
  painted->SetPixels(black);
  EXPECT_EQ(painted->Pixels(), black);
  EXPECT_THROW(painted->SetPixels(std::vector<std::uint8_t>(4, 0)), std::invalid_argument);
}

TEST(TextureFile, AFileThatIsNoPictureIsRefusedAtOnceAndOneCutShortWhenItsPixelsAreAskedFor) {
  testsupport::TempDir dir;
  dir.Write("textures/notes.png", "not a picture at all");
  EXPECT_THROW(
      {
        try {
          engine::AssetStore store(dir.Root());
          Texture::LoadAsset(store, "textures/notes.png");
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("cannot read the image 'textures/notes.png'"), std::string::npos);
          throw;
        }
      },
      std::runtime_error);

  // A whole picture, then the same cut after its header: the size is known, the pixels
  // cannot be read, and asking says so each time.
  std::vector<std::uint8_t> noise(64 * 64 * 4);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    noise[i] = static_cast<std::uint8_t>((i * 7919u) >> 3);
  }
  const auto path = dir.Root() / "textures" / "Cut.png";
  ASSERT_NE(stbi_write_png(path.string().c_str(), 64, 64, 4, noise.data(), 64 * 4), 0);
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  engine::AssetStore store(dir.Root());
  const auto cut = Texture::LoadAsset(store, "textures/Cut.png");
  EXPECT_EQ(cut->Width(), 64);
  for (int ask = 0; ask < 2; ++ask) {
    try {
      cut->Pixels();
      ADD_FAILURE() << "the pixels of a file cut short were read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot read the image 'textures/Cut.png'"), std::string::npos);
    }
  }
}

} // namespace
