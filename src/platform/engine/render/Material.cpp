/*
 * Builds materials from JSON files and copies them for renderers that need their own. LoadAsset
 * parses the text, then fills a default material through the fields that Describe lists.
 */
#include "platform/engine/render/Material.h"

#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeDescription.h"

#include <filesystem>

namespace engine {

Material::Material(std::string name) : name(std::move(name)) {}

const std::string& Material::MainTextureName() const {
  // Static, so the returned reference stays valid when there is no texture.
  static const std::string none;
  return mainTexture ? mainTexture->Name() : none;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
  mainTexture = Asset<Texture>(texture ? texture->Name() : std::string(), std::move(texture));
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  // The suffix is added each time: a copy of "Water (Instance)" is "Water (Instance) (Instance)".
  copy->name = name + " (Instance)";
  return copy;
}

void Material::Describe(StructDescription<Material>& d) {
  d.Field("color", &Material::color);
  d.Field("mainTexture", &Material::mainTexture);
  d.Field("mainTextureOffset", &Material::mainTextureOffset);
  d.Field("mainTextureScale", &Material::mainTextureScale);
  d.Field("shader", &Material::shader);
  d.Field("surface", &Material::surface);
}

std::shared_ptr<Material> Material::LoadAsset(AssetStore& store, const std::string& path) {
  const Json data = SceneLoader::Parse(store.ReadText(path), path);
  SceneLoader loader(store);
  LoadContext context(path, store, loader);
  if (!data.is_object()) {
    context.Fail("a material file should be an object");
  }
  // The name is not among the described fields; it comes from the path, so "materials/water.json"
  // gives "water".
  auto material = std::make_shared<Material>(std::filesystem::path(path).stem().string());
  FieldCodec<Material>::Read(data, *material, context);
  return material;
}

} // namespace engine
