#pragma once

#include "platform/engine/Arg.h"
#include "platform/engine/FieldRange.h"
#include "platform/engine/JsonFwd.h"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class LoadContext;

namespace detail {
struct MemberProbe {};
} // namespace detail

// An authored field: how to read it from scene data into an object of its type.
struct FieldInfo {
  // `target` points at the object that holds the field (a Component for component
  // types, the struct itself for described structs).
  using Reader = void (*)(const FieldInfo& field, void* target, const Json& value, LoadContext& context);

  std::string name;
  Reader reader = nullptr;
  // The member the reader fills, a pointer to data member kept as bytes: every pointer to
  // data member has this size, and `reader` knows its type.
  unsigned char member[sizeof(int detail::MemberProbe::*)] = {};
  // What a reader given by the description needs besides the member (one authored list
  // of a table that holds several); empty for the readers of the field types.
  std::shared_ptr<const void> state;
  std::string source; // where the field was described, for messages
  // The values an authored number may take; the reader refuses any other.
  std::optional<FieldRange> range;

  void Read(void* target, const Json& value, LoadContext& context) const { reader(*this, target, value, context); }

  template <class C, class M> void SetMember(M C::*pointer) {
    static_assert(sizeof(pointer) == sizeof(member));
    std::memcpy(member, &pointer, sizeof(member));
  }
  template <class C, class M> M C::*Member() const {
    M C::*pointer = nullptr;
    std::memcpy(&pointer, member, sizeof(member));
    return pointer;
  }
};

// An operation that scene data can call (buttons, trigger areas, animation events).
struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component& target, const ArgValue& arg)> call;
  std::string source; // where the operation was described, for messages
};

// A rule over authored fields of a component that no single field's range says (a list
// of heights whose length is the resolution squared), checked as soon as the
// component's scene data is read: `problem` says what is wrong, or nothing.
struct FieldCheck {
  std::string field; // the field the message names
  std::function<std::string(const Component& component)> problem;
  std::string source; // where the check was described, for messages
};

// What the engine knows of a component type: its name, how to make one, its authored
// fields and its scene-callable operations.
struct TypeInfo {
  std::string name;
  std::type_index cppType = std::type_index(typeid(void));
  std::unique_ptr<Component> (*create)() = nullptr;
  Component* (*findOn)(const GameObject& object) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<FieldCheck> checks;
  std::string source; // where the type was registered, for messages

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
  // Adds a field or an operation; a name this type already describes is refused with
  // DuplicateRegistration naming both places.
  void AddField(FieldInfo field);
  void AddOperation(OperationInfo operation);
};

// Every registered component type, by name and by C++ type.
class TypeRegistry {
public:
  // The registry the REGISTER_COMPONENT lines of the program fill as it starts.
  static TypeRegistry& Instance();

  // A second type under a taken name is refused with DuplicateRegistration naming both
  // places; registered at start-up, it stops the program before it runs.
  void Add(TypeInfo info);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

private:
  std::vector<std::unique_ptr<TypeInfo>> types;
};

} // namespace engine
