/*
 * Builds scene objects for the kit tests from plain shapes, scene text or template files, and
 * returns each one ready to use.
 */
#include "KitTestSupport.h"

#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider.h"
#include "support/SceneText.h"

namespace kittest {

GameObject& KitTest::Floor(float top, float size) {
  // The box is 1 thick and placed by its centre, so a top at 0 needs a centre at -0.5.
  return Box("Floor", glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(size, 1.0f, size));
}

GameObject& KitTest::Box(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
  GameObject& box = CreateObject(name);
  box.transform.SetPosition(center);
  box.AddComponent<physics::BoxCollider>().size = size;
  return box;
}

GameObject& KitTest::Load(const std::string& objectJson) {
  return testsupport::AddObject(*engine, objectJson);
}

GameObject& KitTest::Spawn(const std::string& templatePath, const glm::vec3& position) {
  auto source = engine->assets.Load<Template>(templatePath);
  GameObject& copy = Instantiate(*source);
  // Replaces whatever position the template gave its root.
  copy.transform.SetPosition(position);
  return copy;
}

} // namespace kittest
