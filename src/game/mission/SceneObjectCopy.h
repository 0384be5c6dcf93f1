#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <memory>

namespace game {

// Fresh copies of one object written in a scene file, as the file authors it (the engine
// copies templates, not live objects). The object's entry is looked up, once, in the
// file of the scene it belongs to, by the names on its path; template copies on the way
// are followed into their templates as long as they override nothing. An object made
// while the game runs has no entry and cannot be copied.
class SceneObjectCopy {
public:
  // A new copy of `original`, the last child of `parent` (a root of the active scene
  // when there is none). Raises MissingReference when `original` has no entry.
  engine::GameObject& Make(const engine::GameObject& original, engine::GameObject* parent);

private:
  engine::Ref<const engine::GameObject> source;
  std::shared_ptr<engine::Template> authored;
};

} // namespace game
