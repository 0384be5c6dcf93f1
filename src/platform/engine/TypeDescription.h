#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/Json.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Registration.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {

template <class P> constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) {
    return ArgKind::Bool;
  } else if constexpr (std::is_integral_v<D>) {
    return ArgKind::Int;
  } else if constexpr (std::is_floating_point_v<D>) {
    return ArgKind::Float;
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    return ArgKind::String;
  } else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>) {
    return ArgKind::Object;
  } else {
    static_assert(sizeof(D) == 0, "scene-callable operations take none, int, float, string, bool or an object");
  }
}

[[noreturn]] void WrongArgument(std::string_view operation, ArgKind wanted, const ArgValue& given);

template <class P> std::remove_cvref_t<P> ArgAs(std::string_view operation, const ArgValue& arg) {
  using D = std::remove_cvref_t<P>;
  constexpr ArgKind kind = ArgKindOf<P>();
  if constexpr (kind == ArgKind::Bool) {
    if (auto* b = std::get_if<bool>(&arg)) {
      return *b;
    }
  } else if constexpr (kind == ArgKind::Int) {
    if (auto* i = std::get_if<int>(&arg)) {
      return static_cast<D>(*i);
    }
  } else if constexpr (kind == ArgKind::Float) {
    if (auto* f = std::get_if<float>(&arg)) {
      return static_cast<D>(*f);
    }
    if (auto* i = std::get_if<int>(&arg)) {
      return static_cast<D>(*i);
    }
  } else if constexpr (kind == ArgKind::String) {
    if (auto* s = std::get_if<std::string>(&arg)) {
      return D(*s);
    }
  } else if constexpr (kind == ArgKind::Object) {
    if (auto* r = std::get_if<Ref<GameObject>>(&arg)) {
      if constexpr (std::is_same_v<D, GameObject*>) {
        return r->Get();
      } else {
        return *r;
      }
    }
  }
  WrongArgument(operation, kind, arg);
}

void StartReturnedRoutine(Component& owner, Routine routine);

template <class T, class G> Component* FindOn(const G& object) {
  return object.template GetComponent<T>();
}

template <class T, class Self, class R, class... A>
std::function<void(Component&, const ArgValue&)> MakeCall(std::string name, R (Self::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1, "scene-callable operations take at most one argument");
  return [fn, name](Component& c, const ArgValue& arg) {
    Self& self = static_cast<Self&>(static_cast<T&>(c));
    auto invoke = [&]() -> R {
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        return (self.*fn)();
      } else {
        return (self.*fn)(ArgAs<A...>(name, arg));
      }
    };
    if constexpr (std::is_same_v<R, Routine>) {
      StartReturnedRoutine(c, invoke());
    } else {
      invoke();
    }
  };
}

template <class... A> constexpr ArgKind OperationArgKind() {
  if constexpr (sizeof...(A) == 0) {
    return ArgKind::None;
  } else {
    return ArgKindOf<A...>();
  }
}

template <class M> struct IsNumberVector : std::false_type {};
template <glm::length_t N, class V, glm::qualifier Q> struct IsNumberVector<glm::vec<N, V, Q>> : std::true_type {};
template <class M> struct IsList : std::false_type {};
template <class E> struct IsList<std::vector<E>> : std::true_type {};
template <class E, std::size_t N> struct IsList<std::array<E, N>> : std::true_type {};

// Whether a field of type M holds numbers that a range can bound: a number, a vector of
// numbers, or a list of either.
template <class M> constexpr bool HoldsNumbers() {
  if constexpr (std::is_same_v<M, bool>) {
    return false;
  } else if constexpr (std::is_arithmetic_v<M> || IsNumberVector<M>::value) {
    return true;
  } else if constexpr (IsList<M>::value) {
    return HoldsNumbers<typename M::value_type>();
  } else {
    return false;
  }
}

// Refuses a number of `value` outside `range`, naming the element of a list.
template <class M> void CheckRange(const M& value, const FieldRange& range, LoadContext& context) {
  if constexpr (std::is_arithmetic_v<M>) {
    if (!range.Holds(static_cast<double>(value))) {
      context.Fail(range.Refusal(static_cast<double>(value)));
    }
  } else if constexpr (IsNumberVector<M>::value) {
    for (glm::length_t i = 0; i < M::length(); ++i) {
      if (!range.Holds(static_cast<double>(value[i]))) {
        context.Fail(range.Refusal(static_cast<double>(value[i])));
      }
    }
  } else {
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto mark = context.AtElement(i);
      CheckRange(value[i], range, context);
    }
  }
}

template <class M> void ReadInRange(const FieldInfo& field, const Json& value, M& member, LoadContext& context) {
  FieldCodec<M>::Read(value, member, context);
  if constexpr (HoldsNumbers<M>()) {
    if (field.range) {
      CheckRange(member, *field.range, context);
    }
  }
}

// The reader of field `M C::*` of a component of type T: `target` is the Component.
template <class T, class C, class M>
void ReadComponentField(const FieldInfo& field, void* target, const Json& value, LoadContext& context) {
  T& self = static_cast<T&>(*static_cast<Component*>(target));
  ReadInRange(field, value, self.*field.Member<C, M>(), context);
}

// The reader of field `M C::*` of a component of type T that the description gives as
// `read(member, value, context)`, kept in the field's state.
template <class T, class C, class M, class Read>
void ReadComponentFieldBy(const FieldInfo& field, void* target, const Json& value, LoadContext& context) {
  T& self = static_cast<T&>(*static_cast<Component*>(target));
  (*static_cast<const Read*>(field.state.get()))(self.*field.Member<C, M>(), value, context);
}

// The reader of field `M C::*` of a described struct S: `target` is the struct.
template <class S, class C, class M>
void ReadStructField(const FieldInfo& field, void* target, const Json& value, LoadContext& context) {
  ReadInRange(field, value, static_cast<S*>(target)->*field.Member<C, M>(), context);
}

template <class C, class M>
FieldInfo MakeField(std::string name, M C::*member, FieldInfo::Reader reader, const std::source_location& where) {
  FieldInfo field{std::move(name), reader};
  field.SetMember(member);
  field.source = SourceText(where);
  return field;
}

void AddStructField(std::vector<FieldInfo>& fields, FieldInfo field);

} // namespace detail

// Describes the authored fields of a plain struct used inside component fields
// (a list of hit zones, a tuning row). The struct declares
//   static void Describe(StructDescription<S>& d);
template <class S> class StructDescription {
public:
  explicit StructDescription(std::vector<FieldInfo>& fields) : fields(fields) {}
  template <class C, class M>
  StructDescription& Field(std::string name, M C::*member,
                           std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<C, S>);
    detail::AddStructField(fields,
                           detail::MakeField(std::move(name), member, &detail::ReadStructField<S, C, M>, where));
    return *this;
  }

  // A number (or numbers) that must lie in `range`.
  template <class C, class M>
  StructDescription& Field(std::string name, M C::*member, FieldRange range,
                           std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<C, S>);
    static_assert(detail::HoldsNumbers<M>(), "only numbers have a range");
    FieldInfo field = detail::MakeField(std::move(name), member, &detail::ReadStructField<S, C, M>, where);
    field.range = range;
    detail::AddStructField(fields, std::move(field));
    return *this;
  }

private:
  std::vector<FieldInfo>& fields;
};

template <class S>
concept DescribedStruct = requires(StructDescription<S>& d) {
  S::Describe(d);
};

template <DescribedStruct S> const std::vector<FieldInfo>& StructFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    StructDescription<S> d(f);
    S::Describe(d);
    return f;
  }();
  return fields;
}

// Describes a component type, once, beside its class:
//   void Door::Describe(TypeDescription<Door>& d) {
//     d.Field("speed", &Door::speed);
//     d.Operation("Open", &Door::Open);
//   }
//   REGISTER_COMPONENT(Door);
// A field or operation name described twice (here or in a base) is refused with both places.
template <class T> class TypeDescription {
public:
  explicit TypeDescription(TypeInfo& info) : info(info) {}

  template <class C, class M>
  TypeDescription& Field(std::string name, M C::*member, std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<C, T>);
    info.AddField(detail::MakeField(std::move(name), member, &detail::ReadComponentField<T, C, M>, where));
    return *this;
  }

  // A number (or vector or list of numbers) that must lie in `range`, declared once
  // here; the loader refuses any other value with the object, field, value and range.
  template <class C, class M>
  TypeDescription& Field(std::string name, M C::*member, FieldRange range,
                         std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(detail::HoldsNumbers<M>(), "only numbers have a range");
    FieldInfo field = detail::MakeField(std::move(name), member, &detail::ReadComponentField<T, C, M>, where);
    field.range = range;
    info.AddField(std::move(field));
    return *this;
  }

  // A rule over several fields, checked once the component's scene data is read:
  // `problem(component)` says what is wrong with `field`, or returns an empty text.
  //   d.Check("heights", [](const Terrain& t) { return t.HeightsProblem(); });
  template <class Problem>
  requires std::is_invocable_r_v<std::string, const Problem&, const T&> TypeDescription&
  Check(std::string field, Problem problem, std::source_location where = std::source_location::current()) {
    info.checks.push_back(
        FieldCheck{std::move(field),
                   [problem = std::move(problem)](const Component& c) { return problem(static_cast<const T&>(c)); },
                   SourceText(where)});
    return *this;
  }

  // A field that scene data names `name` and `read` reads into `member`, for a member
  // that holds several authored fields (a table whose lists are authored one by one).
  template <class C, class M, class Read>
  requires std::is_invocable_v<const Read&, M&, const Json&, LoadContext&> TypeDescription&
  Field(std::string name, M C::*member, Read read, std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo field = detail::MakeField(std::move(name), member, &detail::ReadComponentFieldBy<T, C, M, Read>, where);
    field.state = std::make_shared<const Read>(std::move(read));
    info.AddField(std::move(field));
    return *this;
  }

  template <class C, class R, class... A>
  TypeDescription& Operation(std::string name, R (C::*fn)(A...),
                             std::source_location where = std::source_location::current()) {
    static_assert(std::is_base_of_v<C, T>);
    info.AddOperation(OperationInfo{name, detail::OperationArgKind<A...>(), detail::MakeCall<T, C, R, A...>(name, fn),
                                    SourceText(where)});
    return *this;
  }

  // Takes in the fields and operations that a base component type describes.
  template <class B> TypeDescription& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeDescription<B> base(info);
    B::Describe(base);
    return *this;
  }

private:
  TypeInfo& info;
};

// The description of component type T under `name`, as REGISTER_COMPONENT adds it.
template <class T> TypeInfo DescribeComponent(const char* name, const std::source_location& where) {
  TypeInfo info;
  info.name = name;
  info.cppType = std::type_index(typeid(T));
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info.findOn = [](const GameObject& o) -> Component* { return detail::FindOn<T>(o); };
  info.source = SourceText(where);
  TypeDescription<T> description(info);
  T::Describe(description);
  return info;
}

// Registers T in the program's registry as the program starts; a refused description
// stops the program there.
template <class T>
bool RegisterComponent(const char* name, std::source_location where = std::source_location::current()) {
  return RegisterAtStartUp([&] { TypeRegistry::Instance().Add(DescribeComponent<T>(name, where)); });
}

} // namespace engine

// Registers a component type under its class name. Put it in the type's .cpp file. A
// name registered twice stops the program as it starts, naming both places.
#define REGISTER_COMPONENT(T)                                                                                          \
  [[maybe_unused]] static const bool registeredComponent_##T = ::engine::RegisterComponent<T>(#T)

// The readers of every field type, which the descriptions above instantiate.
#include "platform/engine/FieldCodec.h"
