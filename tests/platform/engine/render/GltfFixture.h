#pragma once

#include "platform/engine/Json.h"

#include <string>
#include <vector>

namespace enginetest {

// A small glTF file built in memory: a skeleton root "Skeleton" with the joints "Rig:Hips"
// (1 m up) and "Rig:Arm" (0.5 m along x from the hips), a skinned quad of four
// vertices (two on each joint, one vertex shared half and half), and two clips:
// "Raise" turns the arm 90 degrees about z over one second (linear), "Snap" sets the
// hips 0.2 m lower at 0.5 s (step). Tests change the JSON before writing it to see
// what a malformed file does.
struct GltfFixture {
  GltfFixture();
  // The file's text, with the binary data in a base64 data URI.
  std::string Text() const;

  nlohmann::json gltf;
};

} // namespace enginetest
