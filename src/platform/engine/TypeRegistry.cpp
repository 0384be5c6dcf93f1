#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

#include <cstdlib>
#include <iostream>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) {
      return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const auto& o : operations) {
    if (o.name == operation) {
      return &o;
    }
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(TypeInfo info) {
  if (Find(info.name) != nullptr) {
    // Two classes under one name would make scene data ambiguous: a build fault.
    std::cerr << "component type '" << info.name << "' is registered twice\n";
    std::abort();
  }
  types.push_back(std::make_unique<TypeInfo>(std::move(info)));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& t : types) {
    if (t->name == name) {
      return t.get();
    }
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  for (const auto& t : types) {
    if (t->cppType == type) {
      return t.get();
    }
  }
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& t : types) {
    all.push_back(t.get());
  }
  return all;
}

namespace detail {

void WrongArgument(std::string_view operation, ArgKind wanted, const ArgValue& given) {
  throw std::invalid_argument("operation " + std::string(operation) + " takes " + std::string(ArgKindName(wanted)) +
                              ", was given " + std::string(ArgKindName(KindOf(given))));
}

void StartReturnedRoutine(Component& owner, Routine routine) {
  owner.StartRoutine(std::move(routine));
}

} // namespace detail
} // namespace engine
