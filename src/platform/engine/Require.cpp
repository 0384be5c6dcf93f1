/*
 * Builds and throws the error for a component that an object lacks, naming the object by its path.
 */
#include "platform/engine/Require.h"

#include "platform/engine/MissingReference.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {

void MissingComponent(const GameObject& object, std::type_index type, std::string_view what) {
  std::string name(what);
  if (name.empty()) {
    // An unregistered type falls back to the implementation's own name for it, which may be
    // mangled.
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    name = info != nullptr ? info->name : std::string(type.name());
  }
  throw MissingReference(object.Path() + " has no " + name);
}

} // namespace engine
