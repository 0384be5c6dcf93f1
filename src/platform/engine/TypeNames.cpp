/*
 * Turns a C++ type into the name a message shows: the name in the TypeRegistry if the type is
 * there, else the demangled class name cut to its last part, else the raw name.
 */
#include "platform/engine/TypeNames.h"

#include "platform/engine/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeindex>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
  if (const TypeInfo* registered = TypeRegistry::Instance().Find(std::type_index(type))) {
    return registered->name;
  }
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The last part of a qualified name, template arguments left as they are.
  std::size_t depth = 0, start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') {
      ++depth;
    } else if (name[i] == '>') {
      --depth;
    } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // Only a "::" outside template arguments moves the start: a::Box<b::Item> gives start 3 and
      // so Box<b::Item>.
      start = i + 2;
    }
  }
  return name.substr(start);
}

} // namespace engine
