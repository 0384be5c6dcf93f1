// Fuzz target for the content loader: every kind of content file the game reads. The
// first byte of an input picks the kind, the rest is the file. A file the loader
// refuses is fine (that is its job); a crash, a sanitizer report, a hang, or an error
// that escapes a frame is a finding. Scenes that load are run for a few frames on the
// game's own content, so that data which loads but breaks inside the frame is found too.
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Template.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/render/GltfModel.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/video/VideoClip.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

enum Kind : std::uint8_t { Scene, SceneTemplate, SceneMaterial, Animator, Video, Model, BuildList, KindCount };

struct Fixture {
  std::filesystem::path scratch;
  std::unique_ptr<engine::Engine> game;     // on the game's own content
  std::unique_ptr<engine::Engine> scratchy; // on a scratch folder holding the input

  Fixture() {
    scratch = std::filesystem::temp_directory_path() / ("commando-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "fuzz");
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::EngineOptions options;
    options.contentRoot = COMMANDO_CONTENT_DIR;
    options.cacheDir = scratch / "cache";
    game = std::make_unique<engine::Engine>(options);
    options.contentRoot = scratch;
    scratchy = std::make_unique<engine::Engine>(options);
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(scratch / name, std::ios::binary | std::ios::trunc) << text;
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Run(Kind kind, const std::string& text) {
  Fixture& f = Shared();
  switch (kind) {
  case Scene: {
    auto roots = engine::SceneLoader(f.game->assets)
                     .BuildScene(engine::SceneLoader::Parse(text, "fuzz/scene.json"), "fuzz/scene.json");
    const engine::Engine::Use current(*f.game);
    f.game->ReplaceActiveScene("Fuzz", 0, std::move(roots));
    for (int frame = 0; frame < 3; ++frame) {
      f.game->Step(); // nothing may escape a frame
    }
    f.game->ReplaceActiveScene("Empty", 0, {});
    f.game->Step();
    return;
  }
  case BuildList:
    f.Write("fuzz/scenes.json", text);
    f.scratchy->scenes.ReadBuildList("fuzz/scenes.json");
    return;
  default:
    break;
  }
  const char* names[] = {
      "", "fuzz/template.json", "fuzz/material.json", "fuzz/animator.json", "fuzz/video.json", "fuzz/model.gltf"};
  f.Write(names[kind], text);
  engine::AssetStore store(f.scratch);
  switch (kind) {
  case SceneTemplate: {
    auto source = store.Load<engine::Template>(names[kind]);
    engine::SceneLoader(store).BuildTemplate(*source);
    return;
  }
  case SceneMaterial:
    store.Load<engine::Material>(names[kind]);
    return;
  case Animator:
    store.Load<engine::AnimatorController>(names[kind]);
    return;
  case Video:
    store.Load<engine::VideoClip>(names[kind]);
    return;
  case Model:
    store.Load<engine::GltfModel>(names[kind]);
    return;
  default:
    return;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const auto kind = static_cast<Kind>(data[0] % KindCount);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    Run(kind, text);
  } catch (const std::exception&) {
    // Refused content: the loader says why, and nothing of it runs.
  }
  return 0;
}
