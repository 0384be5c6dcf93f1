/*
 * Resolves a path by cutting one step at a time off a string view and matching it against child
 * names; absolute paths choose a root first, then share the relative walk.
 */
#include "platform/engine/ObjectPath.h"

#include "platform/engine/GameObject.h"

namespace engine {
namespace {

// Splits off the first step of `path`, leaving the rest in it.
std::string_view NextStep(std::string_view& path) {
  const std::size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  // With no slash left the rest becomes empty, which ends the caller's loop.
  path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  return step;
}

} // namespace

bool IsAbsolutePath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

GameObject* ResolveRelativePath(const GameObject& from, std::string_view path) {
  if (path.empty()) {
    return nullptr;
  }
  const GameObject* current = &from;
  while (!path.empty() && current != nullptr) {
    const std::string_view step = NextStep(path);
    if (step.empty() || step == ".") {
      continue;
    }
    if (step == "..") {
      // A root has no parent, so ".." there ends the walk with null.
      current = current->Parent();
      continue;
    }
    const GameObject* next = nullptr;
    for (const auto& child : current->Children()) {
      if (!child->IsDestroyed() && child->name == step) {
        next = child.get();
        break;
      }
    }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

GameObject* ResolvePath(std::string_view path, std::span<GameObject* const> roots, const GameObject* origin) {
  if (!IsAbsolutePath(path)) {
    return origin != nullptr ? ResolveRelativePath(*origin, path) : nullptr;
  }
  std::string_view rest = path.substr(1);
  const std::string_view first = NextStep(rest);
  // Unlike later empty steps, an empty first one fails: "//A" finds nothing.
  if (first.empty()) {
    return nullptr;
  }
  for (GameObject* root : roots) {
    if (root != nullptr && !root->IsDestroyed() && root->name == first) {
      // The root is returned directly because the relative walk answers null for an empty path.
      return rest.empty() ? root : ResolveRelativePath(*root, rest);
    }
  }
  return nullptr;
}

} // namespace engine
