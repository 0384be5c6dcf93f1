/*
 * Turns JSON values from scene data into typed fields, with the reader chosen at compile time by
 * the field's C++ type. Lists, arrays and described structs recurse into the readers of their
 * elements or members and mark the position in the LoadContext on the way. Object references are
 * handed to the context as callbacks that fill the field later, while assets are loaded at once.
 * The readers count on LoadContext::Fail not returning: the code after each check uses the value
 * as if the check had passed.
 */
#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/TypeDescription.h"

#include <array>
#include <cmath>
#include <exception>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// How an authored field of type T is read from scene data. Each reader refuses a
// value of the wrong shape through LoadContext::Fail, which names file, object, field.
template <class T> struct FieldCodec {
  // The fallback for types without a specialisation below: it takes enums and described structs,
  // and stops the build for other types.
  static void Read(const Json& value, T& out, LoadContext& context) {
    if constexpr (std::is_enum_v<T>) {
      if (!value.is_number_integer()) {
        context.Fail("should be a whole number");
      }
      out = static_cast<T>(value.get<std::underlying_type_t<T>>());
    } else if constexpr (DescribedStruct<T>) {
      if (!value.is_object()) {
        context.Fail("should be an object");
      }
      const auto& fields = StructFields<T>();
      // Walks the keys in the data, not the fields of the type, so a field the data leaves out
      // keeps the value `out` already had.
      for (const auto& [key, member] : value.items()) {
        auto mark = context.AtMember(key);
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
          if (f.name == key) {
            field = &f;
          }
        }
        if (field == nullptr) {
          context.Fail("unknown field");
        }
        field->Read(&out, member, context);
      }
    } else {
      // The condition depends on T, so it fails only when this branch is instantiated, not
      // whenever the header is included.
      static_assert(sizeof(T) == 0, "no scene data reader for this field type");
    }
  }
};

// Nothing is converted: 0, 1 and the string "true" are all refused.
template <> struct FieldCodec<bool> {
  static void Read(const Json& value, bool& out, LoadContext& context) {
    if (!value.is_boolean()) {
      context.Fail("should be true or false");
    }
    out = value.get<bool>();
  }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static void Read(const Json& value, T& out, LoadContext& context) {
    // Held as 64-bit unsigned so that one comparison serves every width: 300 read into an 8-bit
    // unsigned field is above 255 and refused before the cast could wrap it to 44.
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // Must come before the is_number_integer test, which is true for unsigned values as well; a
    // number above the signed 64-bit maximum would turn negative if read there.
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u > max) {
        context.Fail("is out of range");
      }
      out = static_cast<T>(u);
      return;
    }
    if (value.is_number_integer()) {
      const auto i = value.get<std::int64_t>();
      // For an unsigned T the minimum is 0, so -1 stops here. The upper bound is compared as
      // unsigned, and only for positive values, because the maximum of a 64-bit unsigned field
      // does not fit in a signed one.
      if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (i > 0 && static_cast<std::uint64_t>(i) > max)) {
        context.Fail("is out of range");
      }
      out = static_cast<T>(i);
      return;
    }
    if (value.is_number_float()) {
      const double d = value.get<double>();
      // The upper test uses 2^digits, one past the maximum, because a double holds it exactly,
      // while a 64-bit maximum would be rounded up. For a 32-bit signed field 2147483647.0 passes
      // and 2147483648.0 is refused. Infinity equals its own floor and fails the range test; NaN
      // equals nothing and drops to the last refusal.
      if (std::floor(d) == d) {
        // A whole number written with a point; a negative one never fits an unsigned field.
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<T>::digits)) {
          context.Fail("is out of range");
        }
        out = static_cast<T>(d);
        return;
      }
    }
    // Reached by fractions such as 2.5 and by values that are no number at all.
    context.Fail("should be a whole number");
  }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
  static void Read(const Json& value, T& out, LoadContext& context) {
    if (!value.is_number()) {
      context.Fail("should be a number");
    }
    const double d = value.get<double>();
    // Checked as a double before narrowing, since casting a value beyond the target's range is
    // undefined: 1e39 fits a double but not a float, whose maximum is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      context.Fail("is out of range");
    }
    out = static_cast<T>(d);
  }
};

template <> struct FieldCodec<std::string> {
  static void Read(const Json& value, std::string& out, LoadContext& context) {
    if (!value.is_string()) {
      context.Fail("should be a string");
    }
    out = value.get<std::string>();
  }
};

template <glm::length_t N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static void Read(const Json& value, glm::vec<N, float, glm::defaultp>& out, LoadContext& context) {
    // The length must match exactly; missing components are not filled in and extra ones are not
    // dropped.
    if (!value.is_array() || value.size() != N) {
      context.Fail("should be a list of " + std::to_string(N) + " numbers");
    }
    for (glm::length_t i = 0; i < N; ++i) {
      if (!value[i].is_number()) {
        context.Fail("should be a list of " + std::to_string(N) + " numbers");
      }
      const double d = value[i].get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Fail("is out of range");
      }
      out[i] = static_cast<float>(d);
    }
  }
};

// A rotation is written as Euler angles in degrees: [pitch, yaw, roll].
template <> struct FieldCodec<glm::quat> { static void Read(const Json& value, glm::quat& out, LoadContext& context); };

template <class T> struct FieldCodec<std::vector<T>> {
  static void Read(const Json& value, std::vector<T>& out, LoadContext& context) {
    if (!value.is_array()) {
      context.Fail("should be a list");
    }
    // Sized first: deferred references keep the address of their element.
    out.clear();
    // Since the list was emptied, each element is built anew, and a struct member missing from the
    // data gets its type's default instead of a value from an earlier element.
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto mark = context.AtElement(i);
      FieldCodec<T>::Read(value[i], out[i], context);
    }
  }
};

template <class T, std::size_t N> struct FieldCodec<std::array<T, N>> {
  static void Read(const Json& value, std::array<T, N>& out, LoadContext& context) {
    if (!value.is_array() || value.size() != N) {
      context.Fail("should be a list of " + std::to_string(N));
    }
    // The elements are overwritten in place, so unlike in a vector, struct members missing from
    // the data keep what the array held before.
    for (std::size_t i = 0; i < N; ++i) {
      auto mark = context.AtElement(i);
      FieldCodec<T>::Read(value[i], out[i], context);
    }
  }
};

std::string ComponentTypeName(const std::type_info& type);

// A reference names an object by path ("/Canvas/Panel", or relative "Child", "../Sibling");
// a component reference takes the first component of its type on that object.
template <class T> struct FieldCodec<Ref<T>> {
  static void Read(const Json& value, Ref<T>& out, LoadContext& context) {
    // Cleared first, so the reference is empty both for null and until the deferred callback fills
    // it.
    out.Reset();
    if (value.is_null()) {
      return;
    }
    if (!value.is_string()) {
      context.Fail("should be the path of an object, or null");
    }
    // The callback writes through this address, so the field must neither move nor be destroyed
    // before the context has run its deferred references.
    Ref<T>* slot = &out;
    context.Defer(value.get<std::string>(), [slot](GameObject& target, LoadContext& ctx) {
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = Ref<GameObject>(&target);
      } else {
        T* component = target.GetComponent<T>();
        if (component == nullptr) {
          ctx.Fail("object " + target.Path() + " has no " + ComponentTypeName(typeid(T)));
        }
        *slot = Ref<T>(component);
      }
    });
  }
};

template <class T> struct FieldCodec<Asset<T>> {
  static void Read(const Json& value, Asset<T>& out, LoadContext& context) {
    if (value.is_null()) {
      out = Asset<T>();
      return;
    }
    if (!value.is_string()) {
      context.Fail("should be the path of an asset, or null");
    }
    const std::string path = value.get<std::string>();
    std::shared_ptr<T> asset;
    // A loader's exception is passed on through Fail, so that its message comes with the file,
    // object and field being read.
    try {
      asset = context.assets.template Load<T>(path);
    } catch (const std::exception& e) {
      context.Fail(e.what());
    }
    out = Asset<T>(path, std::move(asset));
  }
};

// Forwards to the type's own reader, which lets events be read inside lists and described structs
// too.
template <> struct FieldCodec<SceneEvent> {
  static void Read(const Json& value, SceneEvent& out, LoadContext& context) { SceneEvent::Read(value, out, context); }
};

} // namespace engine
