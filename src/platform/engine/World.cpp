#include "platform/engine/World.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

GameObject& CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr) {
    return parent->AddChild(std::move(name));
  }
  return Engine::Current().ActiveScene().CreateObject(std::move(name));
}

GameObject& Instantiate(const Template& source, GameObject* parent) {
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

GameObject* FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        if (found == nullptr && o.tag == tag) {
          found = &o;
        }
      },
      Search::ActiveOnly);
  return found;
}

std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        if (o.tag == tag) {
          found.push_back(&o);
        }
      },
      Search::ActiveOnly);
  return found;
}

GameObject* FindObject(std::string_view nameOrPath, Search search) {
  GameObject* found = nullptr;
  if (!nameOrPath.empty() && nameOrPath[0] == '/') {
    const std::string_view rest = nameOrPath.substr(1);
    const std::size_t slash = rest.find('/');
    const std::string_view first = rest.substr(0, slash);
    Engine& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
      for (const auto& root : scene->Roots()) {
        if (found == nullptr && !root->IsDestroyed() && root->name == first) {
          found = slash == std::string_view::npos ? root.get() : root->Find(rest.substr(slash + 1));
        }
      }
    }
    if (found != nullptr && search == Search::ActiveOnly && !found->ActiveInHierarchy()) {
      return nullptr;
    }
    return found;
  }
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        if (found == nullptr && o.name == nameOrPath) {
          found = &o;
        }
      },
      search);
  return found;
}

} // namespace engine
