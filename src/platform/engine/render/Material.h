#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Color.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

// How a surface looks: a colour, a main texture and where that texture sits on the
// surface (offset and scale, in texture widths). A material file under the content
// folder is shared by every renderer that names it:
//   { "color": [1, 1, 1], "mainTexture": "textures/AK47_Camo1.png",
//     "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1], "shader": "Standard" }
// Every key is optional. A renderer that wants to change its look alone works on its
// own copy (MeshRenderer::GetMaterial).
class Material {
public:
  explicit Material(std::string name = "Material");

  // The file name without folder or extension; a copy is "<name> (Instance)".
  const std::string& Name() const { return name; }

  const Color& GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }

  // The texture the surface shows (nullptr: none, the colour alone).
  Texture* MainTexture() const { return mainTexture.Get(); }
  const std::shared_ptr<Texture>& SharedMainTexture() const { return mainTexture.Shared(); }
  // The name of the texture shown, "" when there is none.
  const std::string& MainTextureName() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);
  void SetMainTexture(const Asset<Texture>& texture) { mainTexture = texture; }

  // Cheap enough to write every frame (scrolling water and clouds): two floats.
  glm::vec2 MainTextureOffset() const { return mainTextureOffset; }
  void SetMainTextureOffset(const glm::vec2& offset) { mainTextureOffset = offset; }
  glm::vec2 MainTextureScale() const { return mainTextureScale; }
  void SetMainTextureScale(const glm::vec2& scale) { mainTextureScale = scale; }

  // What the surface is made of, for what a shot striking it throws up ("metal"
  // sparks); "" when it does not say.
  const std::string& Surface() const { return surface; }

  // Which of the window's shaders draws it ("Standard", "Unlit", ...).
  const std::string& Shader() const { return shader; }
  void SetShader(std::string s) { shader = std::move(s); }

  // An independent copy with the same values (it shares the texture itself).
  std::shared_ptr<Material> Clone() const;

  static std::shared_ptr<Material> LoadAsset(AssetStore& store, const std::string& path);
  static void Describe(StructDescription<Material>& d);

private:
  std::string name;
  Color color = Color::White();
  Asset<Texture> mainTexture;
  glm::vec2 mainTextureOffset{0.0f, 0.0f};
  glm::vec2 mainTextureScale{1.0f, 1.0f};
  std::string surface;
  std::string shader = "Standard";
};

} // namespace engine
