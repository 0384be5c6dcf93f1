/*
 * Keeps the component types of the program, each with its fields and operations, and looks them up
 * by name or by C++ type. Every function that adds an entry searches for its name first and hands
 * a clash to RefuseDuplicate with both sources. Lookups walk their list in order and return null
 * when nothing matches.
 */
#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Registration.h"
#include "platform/engine/TypeDescription.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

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
  // Built on the first call, so registrations that run during start-up find it ready whatever
  // order their files initialise in.
  static TypeRegistry registry;
  return registry;
}

void TypeInfo::AddField(FieldInfo field) {
  if (const FieldInfo* taken = FindField(field.name)) {
    RefuseDuplicate(name + " field", field.name, taken->source, field.source);
  }
  // May move the fields in memory, so a pointer from FindField holds only until the next field is
  // added.
  fields.push_back(std::move(field));
}

void TypeInfo::AddOperation(OperationInfo operation) {
  if (const OperationInfo* taken = FindOperation(operation.name)) {
    RefuseDuplicate(name + " operation", operation.name, taken->source, operation.source);
  }
  operations.push_back(std::move(operation));
}

void TypeRegistry::Add(TypeInfo info) {
  // Two classes under one name would make scene data ambiguous.
  if (const TypeInfo* taken = Find(info.name)) {
    RefuseDuplicate("component type", info.name, taken->source, info.source);
  }
  // Each TypeInfo has its own allocation, so pointers handed out by Find and All stay valid while
  // the vector grows.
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

// Add compares names only, so a class registered under two names is found here under the first.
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

// Struct fields sit in a bare vector, not in a TypeInfo, so the duplicate search is done here.
void AddStructField(std::vector<FieldInfo>& fields, FieldInfo field) {
  for (const FieldInfo& taken : fields) {
    if (taken.name == field.name) {
      RefuseDuplicate("struct field", field.name, taken.source, field.source);
    }
  }
  fields.push_back(std::move(field));
}

void StartReturnedRoutine(Component& owner, Routine routine) {
  owner.StartRoutine(std::move(routine));
}

} // namespace detail
} // namespace engine
