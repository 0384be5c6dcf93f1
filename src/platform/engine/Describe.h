#pragma once

// What a component or struct header needs to declare its description beside its class:
//   static void Describe(engine::TypeDescription<Door>& d);
//   static void Describe(engine::StructDescription<HitZone>& d);
// The .cpp file that defines Describe includes platform/engine/TypeDescription.h, which
// brings the readers of every field type (JSON, the asset store, scene events). A header
// may also declare the reader of its own field type here:
//   template <> struct FieldCodec<Ease> { static void Read(const Json&, Ease&, LoadContext&); };
#include "platform/engine/JsonFwd.h"

namespace engine {

class LoadContext;

template <class T> class TypeDescription;
template <class S> class StructDescription;
template <class T> struct FieldCodec;

} // namespace engine
