#pragma once

#include <span>
#include <string_view>

namespace engine {

class GameObject;

// The one reading of an object path, used by the scene-wide lookups, by
// GameObject::FindByPath and by the scene loader's references.
//
// A path is the names on the way down, separated by '/':
//   "/Canvas/Panel"               absolute: from a root (of the scenes, or of the file
//                                 being loaded)
//   "Panel/Button", "./Button", "../Panel/Button"
//                                 relative: from an object
// Each step takes the first child (or root), in order, whose name is exactly the step
// (case-sensitive, never a part of a name). "." stays where it is, ".." goes to the
// parent, and empty steps ("A//B", a trailing '/') are passed over. An empty path names
// nothing; "." names the object the path starts from.
//
// Steps go through inactive objects: authored references point at hidden panels. They
// never go through a destroyed object (its reference already reads as empty). Whether
// an inactive result counts is the caller's choice (see World.h).
bool IsAbsolutePath(std::string_view path);

// A relative path walked from `from`; a leading '/' is read as an empty step, so the
// walk still starts at `from`.
GameObject* ResolveRelativePath(const GameObject& from, std::string_view path);

// An absolute path from the first of `roots` (in their order) named by its first step
// ("/" alone names nothing); a relative one from `origin` (nothing without an origin).
GameObject* ResolvePath(std::string_view path, std::span<GameObject* const> roots, const GameObject* origin);

} // namespace engine
