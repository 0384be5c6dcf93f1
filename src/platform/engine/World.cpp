/*
 * Makes, copies, destroys and finds game objects by way of the current Engine. New objects go
 * under a given parent or become roots of the active scene; copies are built in full first and
 * handed over after. Destruction goes through Lifecycle, at once or by the scheduler. A lookup
 * that matches nothing gives null or an empty list.
 */
#include "platform/engine/World.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

GameObject& CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr) {
    return parent->AddChild(std::move(name));
  }
  return Engine::Current().ActiveScene().CreateObject(std::move(name));
}

GameObject& Instantiate(const Template& source, GameObject* parent) {
  // The copy belongs to this function until AdoptChild or Adopt takes it over, so if building
  // throws, nothing has joined the scene.
  std::unique_ptr<GameObject> copy = SceneLoader(Engine::Current().assets).BuildTemplate(source);
  if (parent != nullptr) {
    return parent->AdoptChild(std::move(copy));
  }
  return Engine::Current().ActiveScene().Adopt(std::move(copy));
}

GameObject& Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
  std::unique_ptr<GameObject> copy = SceneLoader(Engine::Current().assets).BuildTemplate(source);
  // Placed before it joins the scene, so its creation hooks see where it is.
  copy->transform.SetLocalPosition(position);
  copy->transform.SetLocalRotation(rotation);
  if (parent != nullptr) {
    GameObject& added = parent->AdoptChild(std::move(copy));
    return added;
  }
  return Engine::Current().ActiveScene().Adopt(std::move(copy));
}

void Destroy(GameObject* object, double delay) {
  if (object == nullptr || object->IsDestroyed()) {
    return;
  }
  if (delay > 0.0) {
    // The wait holds a Ref, not the raw pointer: for a target destroyed in the meantime Get gives
    // null, and the call does nothing.
    Engine::Current().scheduler.CallLater(nullptr, "Destroy", delay, [target = Ref<GameObject>(object)] {
      if (GameObject* o = target.Get()) {
        Lifecycle::Destroy(*o);
      }
    });
    return;
  }
  Lifecycle::Destroy(*object);
}

void Destroy(Component* component, double delay) {
  if (component == nullptr || component->IsDestroyed()) {
    return;
  }
  // A delay of 0 or below falls through to immediate destruction.
  if (delay > 0.0) {
    Engine::Current().scheduler.CallLater(nullptr, "Destroy", delay, [target = Ref<Component>(component)] {
      if (Component* c = target.Get()) {
        Lifecycle::Destroy(*c);
      }
    });
    return;
  }
  Lifecycle::Destroy(*component);
}

void KeepAcrossScenes(GameObject& object) {
  Engine::Current().KeepAcrossScenes(object);
}

GameObject* FindWithTag(std::string_view tag, Search search) {
  GameObject* found = nullptr;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        // The visit runs over the remaining objects too, so the null test is what keeps the first
        // match.
        if (found == nullptr && o.tag == tag) {
          found = &o;
        }
      },
      search);
  return found;
}

std::vector<GameObject*> FindObjectsWithTag(std::string_view tag, Search search) {
  std::vector<GameObject*> found;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        if (o.tag == tag) {
          found.push_back(&o);
        }
      },
      search);
  return found;
}

GameObject* FindByExactName(std::string_view name, Search search) {
  GameObject* found = nullptr;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        if (found == nullptr && o.name == name) {
          found = &o;
        }
      },
      search);
  return found;
}

GameObject* FindByPath(std::string_view absolutePath, Search search) {
  if (!IsAbsolutePath(absolutePath)) {
    return nullptr;
  }
  std::vector<GameObject*> roots;
  Engine& engine = Engine::Current();
  // The active scene comes first, so its roots stand before those of the kept objects in the list
  // ResolvePath gets.
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
    for (const auto& root : scene->Roots()) {
      roots.push_back(root.get());
    }
  }
  GameObject* found = ResolvePath(absolutePath, roots, nullptr);
  // ResolvePath has picked its one match by now; an inactive one gives null, with no search for
  // another object of the same path.
  if (found != nullptr && search == Search::ActiveOnly && !found->ActiveInHierarchy()) {
    return nullptr;
  }
  return found;
}

} // namespace engine
