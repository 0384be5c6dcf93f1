#pragma once

#include "platform/desktop/MeshData.h"

namespace desktop {

// A mesh uploaded to the GPU: vertex array, vertex and index buffers.
class GpuMesh {
public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  void Draw() const;

private:
  unsigned vao = 0, vbo = 0, ibo = 0;
  int count = 0;
};

} // namespace desktop
