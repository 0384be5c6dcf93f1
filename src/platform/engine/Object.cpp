/*
 * Destruction nulls the shared cell, so references still holding it read empty.
 */
#include "platform/engine/Object.h"

namespace engine {

Object::~Object() {
  *cell = nullptr;
}

} // namespace engine
