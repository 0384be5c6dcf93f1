#pragma once

#include "platform/engine/render/GltfModel.h"

namespace desktop {

// One part of a glTF model uploaded to the GPU with everything a vertex carries:
// position, normal, texture coordinate, colour, joints and weights.
class GpuModelPart {
public:
  explicit GpuModelPart(const engine::GltfModel::Primitive& part);
  ~GpuModelPart();
  GpuModelPart(const GpuModelPart&) = delete;
  GpuModelPart& operator=(const GpuModelPart&) = delete;
  void Draw() const;

private:
  unsigned vao = 0, vbo = 0, ibo = 0;
  int count = 0;
};

} // namespace desktop
