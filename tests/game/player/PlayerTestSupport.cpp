/*
 * Empties the shared call list for each new test, loads scenes from a list of objects, and calls
 * operations by name through the type registry.
 */
#include "PlayerTestSupport.h"

#include <stdexcept>

namespace playertest {

PlayerFixture::PlayerFixture() {
  PlayerTestCounter::Calls().clear();
}

void PlayerFixture::Load(const std::string& objects) {
  testsupport::LoadScene(*engine, testsupport::SceneOf(objects), "player", 0, "scenes/player.json");
}

void PlayerFixture::Call(const std::string& path, const std::string& type, const std::string& operation,
                         const engine::ArgValue& arg) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
  // Each failed lookup throws with the missing name, so a misspelt type or operation ends the test
  // instead of calling nothing.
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
