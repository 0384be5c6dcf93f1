/*
 * Prints what RaycastAll and Raycast report for two sight lines that run into a wall, so that the
 * answers of the two calls can be compared by eye.
 */
#include "KitTestSupport.h"
#include "platform/kit/KitCasts.h"
#include "platform/physics/Physics.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include <gtest/gtest.h>
#include <iostream>
namespace kittest {
TEST(ZzScratch, Wall) {
  KitTest test;
  GameObject& level = CreateObject("Level");
  level.AddComponent<nav::NavMeshSurface>();
  GameObject& floor = CreateObject("Floor", &level);
  floor.transform.SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<physics::BoxCollider>().size = {80.0f, 1.0f, 80.0f};
  GameObject& wall = CreateObject("Wall", &level);
  wall.transform.SetPosition({0.0f, 1.5f, 5.0f});
  wall.AddComponent<physics::BoxCollider>().size = {6.0f, 3.0f, 0.5f};
  test.Step(3);
  // The wall covers heights 0 to 3 m around z 5, and both lines end behind it at z 8. From an eye
  // height of 1.6 the line has dropped to about 1.23 at the wall, so both cross it.
  for (float y : {1.0f, 1.6f}) {
    glm::vec3 eye(0, y, 0), to(0, 1.0f, 8);
    auto d = to - eye;
    for (auto& h : physics::Physics::RaycastAll(eye, glm::normalize(d), glm::length(d)))
      std::cout << "all " << h.object->name << " " << h.distance << "\n";
    physics::RaycastHit hit;
    bool r = physics::Physics::Raycast(eye, glm::normalize(d), glm::length(d), 0xFFFFFFFFu, hit);
    std::cout << "single " << r << " " << (r ? hit.object->name : "") << "\n";
  }
}
}
