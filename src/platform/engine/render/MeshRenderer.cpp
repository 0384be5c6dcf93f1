/*
 * Tracks which materials a mesh component draws with and which slots already hold a clone of its
 * own. Reads such as GetColor and MainTexture go through SharedMaterial and do not clone; writes
 * through SetColor go through GetMaterial, which clones the main slot first, so other users of the
 * asset keep their colour. `ownCopies` runs parallel to `materials` but is only sized when a
 * cloning getter runs, so the two may differ in length in between.
 */
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/EnumByName.h"
#include "platform/engine/render/Terrain.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, MeshShape> kShapes[] = {
    {"box", MeshShape::Box},           {"sphere", MeshShape::Sphere}, {"capsule", MeshShape::Capsule},
    {"cylinder", MeshShape::Cylinder}, {"plane", MeshShape::Plane},   {"quad", MeshShape::Quad},
    {"terrain", MeshShape::Terrain},
};

} // namespace

void FieldCodec<MeshShape>::Read(const Json& value, MeshShape& out, LoadContext& context) {
  ReadEnumByName(value, out, context, kShapes);
}

void MeshRenderer::Describe(TypeDescription<MeshRenderer>& d) {
  d.Field("mesh", &MeshRenderer::mesh);
  d.Field("size", &MeshRenderer::size, FieldRange::Above(0));
  d.Field("materials", &MeshRenderer::materials);
  d.Field("castShadows", &MeshRenderer::castShadows);
  d.Field("receiveShadows", &MeshRenderer::receiveShadows);
}
REGISTER_COMPONENT(MeshRenderer);

Material* MeshRenderer::SharedMaterial() const {
  return materials.empty() ? nullptr : materials.front().Get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials.empty()) {
    materials.emplace_back(std::string(), std::move(material));
  } else {
    materials.front() = Asset<Material>(std::string(), std::move(material));
  }
  // The flag has to fall with the old material: left true, the next GetMaterial would hand out the
  // newly shared asset as if it were a copy, and SetColor would recolour it for everyone. An empty
  // `ownCopies` means no copy was made yet.
  if (!ownCopies.empty()) {
    ownCopies.front() = false;
  }
}

// A slot past the end of `ownCopies` counts as not copied, because the flags are not sized until a
// cloning getter has run.
bool MeshRenderer::HasOwnCopy(std::size_t slot) const {
  return slot < ownCopies.size() && ownCopies[slot];
}

std::vector<Material*> MeshRenderer::GetMaterials() {
  // Keeps the flags already set and adds false for new slots: with two materials and flags {true},
  // it becomes {true, false} and only slot 1 is cloned below.
  ownCopies.resize(materials.size(), false);
  std::vector<Material*> mine;
  for (std::size_t slot = 0; slot < materials.size(); ++slot) {
    Asset<Material>& entry = materials[slot];
    if (!entry) {
      // Slots before the empty one are already cloned and flagged by now, so a later call picks up
      // from there without cloning them twice.
      throw MissingReference("material " + std::to_string(slot) + " of " + DescribeComponent(this) + " is empty");
    }
    if (!ownCopies[slot]) {
      // The clone keeps the path of the asset it came from. The flag is set only afterwards, so a
      // Clone that throws leaves the slot marked as shared.
      entry = Asset<Material>(entry.Path(), entry->Clone());
      ownCopies[slot] = true;
    }
    mine.push_back(entry.Get());
  }
  return mine;
}

Material& MeshRenderer::GetMaterial() {
  if (materials.empty() || !materials.front()) {
    throw MissingReference(DescribeComponent(this) + " has no material");
  }
  ownCopies.resize(materials.size(), false);
  if (!ownCopies.front()) {
    materials.front() = Asset<Material>(materials.front().Path(), materials.front()->Clone());
    ownCopies.front() = true;
  }
  return *materials.front();
}

Texture* MeshRenderer::MainTexture() const {
  const Material* main = SharedMaterial();
  return main != nullptr ? main->MainTexture() : nullptr;
}

const std::string& MeshRenderer::MainTextureName() const {
  // The method returns a reference, so the empty name needs a string that outlives the call.
  static const std::string none;
  const Material* main = SharedMaterial();
  return main != nullptr ? main->MainTextureName() : none;
}

Terrain* MeshRenderer::TerrainMesh() const {
  return mesh == MeshShape::Terrain ? GetComponent<Terrain>() : nullptr;
}

Color MeshRenderer::GetColor() const {
  const Material* main = SharedMaterial();
  return main != nullptr ? main->GetColor() : Color::White();
}

void MeshRenderer::SetColor(const Color& color) {
  GetMaterial().SetColor(color);
}

} // namespace engine
