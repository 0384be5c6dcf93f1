/*
 * Leaves a copy of a soldier's visible parts in the pose they had, then fades it out and destroys
 * it. Leave places the body, CopyShapes rebuilds the object tree with its mesh renderers, and
 * CopyModels walks that tree again to add models bound to the copied skeletons. From then on
 * OnUpdate ages the body and writes its opacity into the tints and materials.
 */
#include "platform/kit/DeadBody.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/kit/ShooterWeapon.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kit {
namespace {

bool Drawn(const engine::Component& renderer) {
  return renderer.IsEnabled() && !renderer.IsDestroyed();
}

// Whether `object` is a bone of a model drawn on the soldier: the body keeps the
// skeleton so that the copied model lies in the pose the bones had.
bool IsBone(const engine::GameObject& object) {
  // Climbs from the object and looks at the models on each ancestor; the object counts as a bone
  // when it is, or lies below, the skeleton root of one of them. Models on the object itself are
  // not looked at, as Kept has accepted those already.
  for (const engine::GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o->Parent() == nullptr) {
      break;
    }
    for (const engine::ModelRenderer* model : o->Parent()->GetComponents<engine::ModelRenderer>()) {
      if (Drawn(*model) && model->skeleton.Get() != nullptr) {
        const engine::GameObject* root = model->skeleton.Get();
        for (const engine::GameObject* up = &object; up != nullptr; up = up->Parent()) {
          if (up == root) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

// Whether the body keeps this object: active, not a gun, and drawing something itself
// or below it.
bool Kept(const engine::GameObject& object) {
  // Refusing an object here drops everything below it too, since CopyShapes does not go into a
  // refused child.
  if (object.IsDestroyed() || !object.ActiveSelf() || object.GetComponent<ShooterWeapon>() != nullptr) {
    return false;
  }
  for (const engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
    if (Drawn(*renderer)) {
      return true;
    }
  }
  for (const engine::ModelRenderer* renderer : object.GetComponents<engine::ModelRenderer>()) {
    if (Drawn(*renderer)) {
      return true;
    }
  }
  // Bones often draw nothing themselves, yet the copied model needs them for its pose.
  if (IsBone(object)) {
    return true;
  }
  return std::any_of(object.Children().begin(), object.Children().end(),
                     [](const auto& child) { return Kept(*child); });
}

// The path of `object` below `top` ("" for top itself), or nullopt when it is not below it.
std::optional<std::string> PathBelow(const engine::GameObject& top, const engine::GameObject& object) {
  std::string path;
  // Builds the path from the bottom up by putting each parent's name in front: a Hand below an Arm
  // gives "Arm/Hand". Running past the root without meeting `top` means the object lies elsewhere.
  for (const engine::GameObject* o = &object; o != &top; o = o->Parent()) {
    if (o == nullptr) {
      return std::nullopt;
    }
    path = path.empty() ? o->name : o->name + "/" + path;
  }
  return path;
}

// `from` and `to` step down the two trees together, while `soldier` and `body` stay at their tops
// so that skeleton paths can be resolved from there.
void CopyModels(const engine::GameObject& soldier, const engine::GameObject& from, engine::GameObject& to,
                engine::GameObject& body) {
  for (const engine::ModelRenderer* source : from.GetComponents<engine::ModelRenderer>()) {
    if (!Drawn(*source)) {
      continue;
    }
    auto& copy = to.AddComponent<engine::ModelRenderer>();
    copy.model = source->model;
    copy.camouflage = source->camouflage;
    copy.tint = source->tint;
    copy.castShadows = source->castShadows;
    copy.hideShapes = false;
    if (const engine::GameObject* skeleton = source->skeleton.Get()) {
      if (const auto path = PathBelow(soldier, *skeleton)) {
        // An empty path means the soldier itself is the skeleton root, so the body takes that
        // role. A skeleton outside the soldier has no path and is not assigned.
        copy.skeleton = path->empty() ? &body : body.FindByPath(*path);
      }
    }
  }
  for (const auto& child : from.Children()) {
    // Children that CopyShapes left out may have no counterpart here; without one, their models
    // are skipped.
    if (engine::GameObject* part = to.FindByPath(child->name)) {
      CopyModels(soldier, *child, *part, body);
    }
  }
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
    // A material that belongs to this renderer alone is cloned, so the body does not share it with
    // the soldier.
    if (source->HasOwnCopy() && source->SharedMaterial() != nullptr) {
      copy.SetSharedMaterial(source->SharedMaterial()->Clone()); // a tint of its own
    }
  }
  for (const auto& child : from.Children()) {
    if (!Kept(*child)) {
      continue;
    }
    engine::GameObject& part = to.AddChild(child->name);
    // Local values are enough to keep the pose, because each part hangs from the copy of its own
    // parent.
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
  // The body gets the soldier's parent, so the soldier's local placement puts it on the same spot.
  engine::GameObject& body = engine::CreateObject("DeadBody", soldier.Parent());
  body.layer = soldier.layer;
  body.transform.SetLocalPosition(soldier.transform.LocalPosition());
  body.transform.SetLocalRotation(soldier.transform.LocalRotation());
  body.transform.SetLocalScale(soldier.transform.LocalScale());
  CopyShapes(soldier, body);
  // Models last: their skeletons are copied by then.
  CopyModels(soldier, soldier, body, body);
  // The returned reference must not be kept past the fade, as the body destroys itself then.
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
  // With fadeAfter 10 and fadeTime 4, age 11 gives 1 - 1/4 = 0.75. A fadeTime of zero or less
  // makes the body vanish as soon as fading begins.
  return fadeTime > 0.0f ? std::clamp(1.0f - static_cast<float>(fading / fadeTime), 0.0f, 1.0f) : 0.0f;
}

void DeadBody::OnUpdate() {
  // Zero or less means the body stays for good, so it does not age either.
  if (fadeAfter <= 0.0f) {
    return;
  }
  age += engine::Time::DeltaTime();
  const float opacity = Opacity();
  if (opacity <= 0.0f) {
    engine::Destroy(&Owner());
    return;
  }
  // Opacity stays at 1 until the fade begins; skipping equal values avoids walking the whole tree
  // each frame.
  if (opacity == shownOpacity) {
    return;
  }
  shownOpacity = opacity;
  // Inactive parts are included so that they carry the current opacity if they are switched on
  // during the fade.
  for (engine::ModelRenderer* model :
       Owner().GetComponentsInChildren<engine::ModelRenderer>(engine::Search::IncludeInactive)) {
    model->tint.a = opacity;
  }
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
