#include "platform/kit/DeadBody.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/kit/ShooterWeapon.h"

#include <algorithm>

namespace kit {
namespace {

bool Drawn(const engine::MeshRenderer& renderer) {
  return renderer.IsEnabled() && !renderer.IsDestroyed();
}

// Whether the body keeps this object: active, not a gun, and drawing something itself
// or below it.
bool Kept(const engine::GameObject& object) {
  if (object.IsDestroyed() || !object.ActiveSelf() || object.GetComponent<ShooterWeapon>() != nullptr) {
    return false;
  }
  for (const engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
    if (Drawn(*renderer)) {
      return true;
    }
  }
  return std::any_of(object.Children().begin(), object.Children().end(),
                     [](const auto& child) { return Kept(*child); });
}

void CopyShapes(const engine::GameObject& from, engine::GameObject& to) {
  for (const engine::MeshRenderer* source : from.GetComponents<engine::MeshRenderer>()) {
    if (!Drawn(*source)) {
      continue;
    }
    auto& copy = to.AddComponent<engine::MeshRenderer>();
    copy.mesh = source->mesh;
    copy.size = source->size;
    copy.materials = source->materials;
    copy.castShadows = source->castShadows;
    copy.receiveShadows = source->receiveShadows;
    if (source->HasOwnCopy() && source->SharedMaterial() != nullptr) {
      copy.SetSharedMaterial(source->SharedMaterial()->Clone()); // a tint of its own
    }
  }
  for (const auto& child : from.Children()) {
    if (!Kept(*child)) {
      continue;
    }
    engine::GameObject& part = to.AddChild(child->name);
    part.transform.SetLocalPosition(child->transform.LocalPosition());
    part.transform.SetLocalRotation(child->transform.LocalRotation());
    part.transform.SetLocalScale(child->transform.LocalScale());
    CopyShapes(*child, part);
  }
}

} // namespace

void DeadBody::Describe(engine::TypeDescription<DeadBody>& d) {
  d.Field("fadeAfter", &DeadBody::fadeAfter);
  d.Field("fadeTime", &DeadBody::fadeTime);
}
REGISTER_COMPONENT(DeadBody);

DeadBody& DeadBody::Leave(const engine::GameObject& soldier) {
  engine::GameObject& body = engine::CreateObject("DeadBody", soldier.Parent());
  body.layer = soldier.layer;
  body.transform.SetLocalPosition(soldier.transform.LocalPosition());
  body.transform.SetLocalRotation(soldier.transform.LocalRotation());
  body.transform.SetLocalScale(soldier.transform.LocalScale());
  CopyShapes(soldier, body);
  return body.AddComponent<DeadBody>();
}

float DeadBody::Opacity() const {
  if (fadeAfter <= 0.0f) {
    return 1.0f;
  }
  const double fading = age - fadeAfter;
  if (fading <= 0.0) {
    return 1.0f;
  }
  return fadeTime > 0.0f ? std::clamp(1.0f - static_cast<float>(fading / fadeTime), 0.0f, 1.0f) : 0.0f;
}

void DeadBody::OnUpdate() {
  if (fadeAfter <= 0.0f) {
    return;
  }
  age += engine::Time::DeltaTime();
  const float opacity = Opacity();
  if (opacity <= 0.0f) {
    engine::Destroy(&Owner());
    return;
  }
  if (opacity == shownOpacity) {
    return;
  }
  shownOpacity = opacity;
  for (engine::MeshRenderer* renderer :
       Owner().GetComponentsInChildren<engine::MeshRenderer>(engine::Search::IncludeInactive)) {
    for (engine::Material* material : renderer->GetMaterials()) {
      engine::Color color = material->GetColor();
      color.a = opacity;
      material->SetColor(color);
    }
  }
}

} // namespace kit
