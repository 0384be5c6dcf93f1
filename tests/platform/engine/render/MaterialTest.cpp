/*
 * Checks how a JSON file becomes a Material: the fields it sets, the defaults for those it leaves
 * out, the messages for files that are refused, and what a clone shares with its original. The
 * file tests hand an EngineTest paths with their text and load by path through the asset store.
 * Loading a material also resolves the texture it names, so that texture has to be in the store
 * beforehand.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/render/Material.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// A 1 x 1 PNG would need an encoder; tests hand the texture to the store instead.
void PutTexture(EngineTest& test, const std::string& path, const std::string& name) {
  // The path is the key a material file refers to; the name is what MainTextureName reports. The
  // two are independent, so callers pass both.
  test.engine->assets.Put<Texture>(path, Texture::Solid(name, 2, 2, Color(0.2f, 0.4f, 0.1f)));
}

TEST(MaterialAsset, FileGivesColourTextureOffsetScaleAndShader) {
  EngineTest test(Files{{"materials/AK47.json", R"({ "color": "#ff000080", "mainTexture": "textures/AK47_Camo1.png",
      "mainTextureOffset": [0.25, 0.5], "mainTextureScale": [2, 3], "shader": "Unlit" })"}});
  // Must come before the load, which would otherwise look for an image file and be refused, as in
  // the "missing texture" case below.
  PutTexture(test, "textures/AK47_Camo1.png", "AK47_Camo1");

  const auto material = test.engine->assets.Load<Material>("materials/AK47.json");
  // The name is the file's name without its folder and extension.
  EXPECT_EQ(material->Name(), "AK47");
  // The last two digits of "#ff000080" are the alpha: hex 80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(material->GetColor(), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(material->MainTextureName(), "AK47_Camo1");
  EXPECT_EQ(material->MainTextureOffset(), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(material->MainTextureScale(), glm::vec2(2, 3));
  EXPECT_EQ(material->Shader(), "Unlit");
}

TEST(MaterialAsset, EmptyFileIsAWhiteUntexturedSurface) {
  EngineTest test(Files{{"materials/plain.json", "{}"}});
  const auto material = test.engine->assets.Load<Material>("materials/plain.json");
  EXPECT_EQ(material->GetColor(), Color::White());
  EXPECT_EQ(material->MainTexture(), nullptr);
  // Asking for the name is allowed without a texture and gives an empty string.
  EXPECT_EQ(material->MainTextureName(), "");
  EXPECT_EQ(material->MainTextureScale(), glm::vec2(1, 1));
}

// A file's text and a part of the message it must be refused with; what names the case in the test
// output.
struct BadMaterial {
  const char* what;
  const char* text;
  const char* message;
};

// GoogleTest finds this through the parameter's namespace, so it has to stay beside BadMaterial.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadMaterial& b, std::ostream* os) {
  *os << b.what;
}

class RefusedMaterial : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(RefusedMaterial, IsRefusedNamingFileAndField) {
  const BadMaterial& b = GetParam();
  EngineTest test(Files{{"materials/bad.json", b.text}});
  try {
    test.engine->assets.Load<Material>("materials/bad.json");
    // Reached when the load returned normally. An exception of another type is not caught below,
    // and GoogleTest reports it as a failure of this case.
    FAIL() << b.what << ": was not refused";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(MaterialFiles, RefusedMaterial,
                         ::testing::Values(BadMaterial{"not JSON", "{ color: }", "materials/bad.json: not valid JSON"},
                                           BadMaterial{"a list", "[1, 2]",
                                                       "materials/bad.json: a material file should be an object"},
                                           BadMaterial{"unknown key", R"({ "colour": [1, 1, 1] })",
                                                       "materials/bad.json, field colour: unknown field"},
                                           BadMaterial{"bad colour", R"({ "color": "red" })",
                                                       "materials/bad.json, field color: should be a colour"},
                                           BadMaterial{"missing texture", R"({ "mainTexture": "textures/none.png" })",
                                                       "materials/bad.json, field mainTexture: cannot read the image"},
                                           BadMaterial{"short offset", R"({ "mainTextureOffset": [1] })",
                                                       "field mainTextureOffset: should be a list of 2 numbers"}));

TEST(MaterialAsset, CloneIsIndependentButSharesTheTexture) {
  Material original("Water");
  original.SetMainTexture(Texture::Solid("Waves", 1, 1, Color::White()));
  const auto copy = original.Clone();
  copy->SetColor(Color::Black());
  copy->SetMainTextureOffset({-2, -2});

  EXPECT_EQ(copy->Name(), "Water (Instance)");
  // Compares pointers: both materials hold the same texture object, whereas colour and offset are
  // values of their own.
  EXPECT_EQ(copy->MainTexture(), original.MainTexture());
  EXPECT_EQ(original.GetColor(), Color::White());
  EXPECT_EQ(original.MainTextureOffset(), glm::vec2(0, 0));
}

} // namespace
} // namespace enginetest
