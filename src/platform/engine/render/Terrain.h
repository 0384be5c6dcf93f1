#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Texture.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Ground as a height field. It spans `size.x` by `size.z` metres from its object's
// position (the object's corner, x and z growing), heights from 0 to `size.y`.
// Heights come from a grey-scale height map, from an explicit list (`heights`,
// `resolution` x `resolution` samples, rows along z, values 0..1), or are flat.
// The renderer draws it, physics collides with it, navigation walks on it.
class Terrain : public Component {
public:
  static void Describe(TypeDescription<Terrain>& d);

  glm::vec3 size{200.0f, 20.0f, 200.0f};
  static constexpr int maxResolution = 4097;
  int resolution = 0;
  std::vector<float> heights;
  Asset<Texture> heightMap;
  Asset<Texture> texture; // laid over the ground, once per `tiling` metres
  float tiling = 10.0f;
  // How the grass on it waves in the wind: how fast, how far, how strongly it bends.
  float grassWavingSpeed = 0.5f;
  float grassWavingAmount = 0.5f;
  float grassWavingStrength = 0.5f;

  // What is wrong with the authored heights and resolution, or nothing (checked at load).
  std::string HeightsProblem() const;
  // Samples per side (at least 2).
  int Resolution() const;
  // Height (0..1 of size.y) at sample (i along x, j along z).
  float Sample(int i, int j) const;
  // World height of the ground under a world point; clamped at the edges.
  float HeightAt(const glm::vec3& worldPoint) const;
  // Replaces the height field (tools and tests).
  void SetHeights(int samplesPerSide, std::vector<float> values);

protected:
  void OnCreate() override;

private:
  void Prepare() const;
  mutable std::vector<float> samples;
  mutable int samplesPerSide = 0;
};

} // namespace engine
