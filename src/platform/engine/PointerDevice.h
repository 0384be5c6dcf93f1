#pragma once

namespace engine {

// What moves a pointer: a finger on a touch screen, or the desktop's mouse (which
// presses and drags like a finger, but a desk's hand travels other distances).
enum class PointerDevice { Finger, Mouse };

} // namespace engine
