#include "PlayerTestSupport.h"

#include "platform/engine/Input.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiSystem.h"

#include <cmath>
#include <stdexcept>

namespace playertest {

PlayerFixture::PlayerFixture() {
  engine::Screen::SetSize(1280, 720);
  engine::UsePrefs(prefs.get());
  engine::EngineOptions options;
  options.frameDuration = 1.0 / 60.0;
  engine = std::make_unique<engine::Engine>(options);
  PlayerTestCounter::Calls().clear();
}

PlayerFixture::~PlayerFixture() {
  engine.reset();
  engine::UsePrefs(nullptr);
}

void PlayerFixture::Load(const std::string& objects) {
  const std::string text = "{ \"objects\": " + objects + " }";
  engine::SceneLoader loader(engine->assets);
  engine->ReplaceActiveScene(
      "player", 0, loader.BuildScene(engine::SceneLoader::Parse(text, "scenes/player.json"), "scenes/player.json"));
}

engine::GameObject& PlayerFixture::Object(const std::string& path) {
  engine::GameObject* o = engine::FindByPath(path, engine::Search::IncludeInactive);
  if (o == nullptr) {
    throw std::runtime_error("the test scene has no " + path);
  }
  return *o;
}

glm::vec2 PlayerFixture::CenterOf(const std::string& path) {
  const auto rect = engine::UiSystem::RectOf(Object(path));
  if (!rect) {
    throw std::runtime_error(path + " is not on a canvas");
  }
  return rect->Center();
}

void PlayerFixture::Press(glm::vec2 at) {
  engine::Input::Current().PressPointer(0, at);
  Frames(1);
}

void PlayerFixture::Move(glm::vec2 to) {
  engine::Input::Current().MovePointer(0, to);
  Frames(1);
}

void PlayerFixture::Release(glm::vec2 at) {
  engine::Input::Current().ReleasePointer(0, at);
  Frames(1);
}

void PlayerFixture::TapOn(const std::string& path) {
  const glm::vec2 at = CenterOf(path);
  Press(at);
  Release(at);
}

void PlayerFixture::Frames(int n) {
  engine->Run(static_cast<std::uint64_t>(n));
}

void PlayerFixture::Seconds(double seconds) {
  Frames(std::max(1, static_cast<int>(std::lround(seconds / engine->Options().frameDuration))));
}

void PlayerFixture::Call(const std::string& path, const std::string& type, const std::string& operation,
                         const engine::ArgValue& arg) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
  if (info == nullptr) {
    throw std::runtime_error("no component type " + type);
  }
  const engine::OperationInfo* op = info->FindOperation(operation);
  if (op == nullptr) {
    throw std::runtime_error(type + " has no operation " + operation);
  }
  engine::Component* target = info->findOn(Object(path));
  if (target == nullptr) {
    throw std::runtime_error(path + " has no " + type);
  }
  op->call(*target, arg);
}

} // namespace playertest
