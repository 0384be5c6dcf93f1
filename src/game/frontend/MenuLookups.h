#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Texture.h"

#include <string>
#include <string_view>

namespace engine {
class MeshRenderer;
class RawImage;
} // namespace engine

// Lookups and looks that the menu's controller and its buttons share.
namespace game::menu {

// The renderer whose material is the model's main one: the first mesh renderer on the
// model or below it, inactive ones included; nullptr when there is none.
engine::MeshRenderer* MainRenderer(const engine::GameObject& model);
// The name of the texture the model's main material shows ("" when none): the
// camouflage of its glTF model when it has one, else the main texture of its main
// renderer.
std::string ShownTextureName(const engine::GameObject& model);
// Lays `texture` on the model's main material: as the camouflage of its glTF model, or
// on its main renderer's own copy of its material. MissingReference when it has neither.
void Paint(engine::GameObject& model, const engine::Asset<engine::Texture>& texture);
// The first raw image on or below `object`, inactive ones included (a button's
// selection frame); nullptr when there is none.
engine::RawImage* FirstRawImage(const engine::GameObject& object);
// Hides the object of every raw image on or below `object`, inactive ones included.
void HideRawImagesBelow(const engine::GameObject& object);
// What `p` points at; MissingReference when it is empty (an object without the
// component the step needs, a button not given).
template <class T> T& Present(T* p, const char* what) {
  if (p == nullptr) {
    throw engine::MissingReference(what);
  }
  return *p;
}
// Whether the integer key is non-zero.
bool Unlocked(std::string_view key);

} // namespace game::menu
