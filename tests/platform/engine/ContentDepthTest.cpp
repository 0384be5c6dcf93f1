#include "EngineTestSupport.h"

#include "platform/engine/JsonDepth.h"
#include "platform/engine/LoadError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/render/GltfModel.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/video/VideoClip.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// A list nested `depth` deep, as a hostile or damaged file holds it.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Far deeper than any stack holds when it is walked recursively.
constexpr int kHostileDepth = 100000;

struct DeepFile {
  const char* kind;
  const char* path;
  std::function<void(AssetStore&, const std::string&)> load;
};

TEST(ContentDepth, EveryKindOfContentFileRefusesDeepNestingNamingTheFile) {
  const std::string deep = Nested(kHostileDepth);
  const std::vector<DeepFile> files = {
      {"scene", "scenes/deep.json", [](AssetStore& a, const std::string& p) { SceneLoader(a).BuildScene(p); }},
      {"template", "templates/deep.json", [](AssetStore& a, const std::string& p) { a.Load<Template>(p); }},
      {"material", "materials/deep.json", [](AssetStore& a, const std::string& p) { a.Load<Material>(p); }},
      {"animator", "animators/deep.json", [](AssetStore& a, const std::string& p) { a.Load<AnimatorController>(p); }},
      {"video", "videos/deep.json", [](AssetStore& a, const std::string& p) { a.Load<VideoClip>(p); }},
      {"model", "models/deep.gltf", [](AssetStore& a, const std::string& p) { a.Load<GltfModel>(p); }},
  };
  Files assets;
  for (const DeepFile& f : files) {
    assets.push_back({f.path, R"({ "objects": [ { "name": "A", "extras": )" + deep + " } ] }"});
  }
  EngineTest test(assets);
  for (const DeepFile& f : files) {
    try {
      f.load(test.engine->assets, f.path);
      ADD_FAILURE() << f.kind << ": a file nested " << kHostileDepth << " deep was loaded";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(f.path), std::string::npos) << f.kind << ": " << message;
      EXPECT_NE(message.find("deeper than " + std::to_string(maxJsonDepth)), std::string::npos)
          << f.kind << ": " << message;
    }
  }
}

TEST(ContentDepth, CountsOnlyBracketsOutsideStrings) {
  const std::string limitDeep = Nested(maxJsonDepth);
  EXPECT_NO_THROW(CheckJsonDepth(limitDeep, "a.json"));
  EXPECT_THROW(CheckJsonDepth(Nested(maxJsonDepth + 1), "a.json"), LoadError);
  // Brackets in strings, escaped quotes included, are text.
  const std::string inString = "[\"\\\"" + std::string(maxJsonDepth + 10, '[') + "\"]";
  EXPECT_NO_THROW(CheckJsonDepth(inString, "a.json"));
  EXPECT_NO_THROW(SceneLoader::Parse(R"({ "objects": [ { "name": "[[[{{{" } ] })", "a.json"));
  // A string ending in an escaped backslash is closed by the quote after it: what follows counts.
  const std::string deep = std::string(maxJsonDepth + 1, '[');
  for (const std::string& before : {std::string(R"("\\")"), std::string(R"("a\\\\")"), std::string(R"("\"\\")")}) {
    EXPECT_THROW(CheckJsonDepth("[" + before + "," + deep, "a.json"), LoadError) << before;
  }
  // The message gives the line of the bracket too deep, newlines in strings counted.
  try {
    CheckJsonDepth("[\n\"x\ny\",\n" + deep, "a.json");
    ADD_FAILURE() << "not refused";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("(at line 4)"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace enginetest
