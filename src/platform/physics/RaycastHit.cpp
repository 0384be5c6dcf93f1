/*
 * Reads a hit's tag by reference, with a static empty string when there is no object.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/engine/GameObject.h"

namespace physics {

const std::string& RaycastHit::Tag() const {
  static const std::string none;
  return object != nullptr ? object->tag : none;
}

} // namespace physics
