#pragma once

#include "platform/engine/ColorTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/render/Material.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Terrain;

// The shape a renderer draws: a unit shape centred on its object, stretched by the
// renderer's `size` along each axis and then by the object's transform.
//   box       1 m cube
//   sphere    1 m across
//   capsule   1 m across, 2 m tall along y
//   cylinder  1 m across, 1 m tall along y
//   plane     10 x 10 m in x and z, facing up
//   quad      1 x 1 m in x and y, facing -z (towards a camera looking along +z)
//   terrain   the ground of the Terrain on the same object (size is not used)
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad, Terrain };

template <> struct FieldCodec<MeshShape> { static void Read(const Json& value, MeshShape& out, LoadContext& context); };

// Draws a shape with a list of materials (the first is the main one):
//   { "type": "MeshRenderer", "mesh": "capsule", "size": [0.5, 1.8, 0.5],
//     "materials": [ "materials/soldier.json" ] }
// The materials are shared assets. GetMaterial() gives this renderer a copy of its main
// material on first use and from then on draws with that copy, so changing it changes
// this object alone; SharedMaterial() is whatever the main slot draws with.
class MeshRenderer : public Component, public ColorTarget {
public:
  static void Describe(TypeDescription<MeshRenderer>& d);

  MeshShape mesh = MeshShape::Box;
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  std::vector<Asset<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  // The main material as drawn: the shared asset, or this renderer's own copy once one
  // was made. nullptr when the renderer has no material.
  Material* SharedMaterial() const;
  // Draws with `material` from now on (a copy made earlier is dropped).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its main material, made on first use. Raises
  // MissingReference when the renderer has no material.
  Material& GetMaterial();
  // Own copies of every slot (made where not yet made).
  std::vector<Material*> GetMaterials();
  bool HasOwnCopy(std::size_t slot = 0) const;

  // The texture that the main material shows, and its name ("" when none).
  Texture* MainTexture() const;
  const std::string& MainTextureName() const;

  // The Terrain on the same object when the mesh is the terrain, else nullptr.
  Terrain* TerrainMesh() const;

  // ColorTarget: the main material's colour; setting it works on this object's copy.
  Color GetColor() const override;
  void SetColor(const Color& color) override;

private:
  std::vector<bool> ownCopies; // per slot: the slot holds this renderer's copy
};

} // namespace engine
