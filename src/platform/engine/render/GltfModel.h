#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

// A model read from a glTF 2.0 file (.gltf with its buffers embedded or beside it, or
// .glb) under content/: its node tree in the rest pose, its triangles, the skins that
// bind triangles to joints, and its animation clips.
//
//   { "type": "ModelRenderer", "model": "models/soldier_male1.gltf" }
//
// Everything the game draws from it is checked as the file loads: a file that cannot be
// read, or that holds accessors of the wrong kind, joints out of range or clips naming
// no node, is refused with one message that names the file.
class GltfModel {
public:
  struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int skin = -1; // the skin of the triangles this node holds, or -1
  };

  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::uvec4 joints{0u};               // indices into the skin's joint list
    glm::vec4 weights{1.0f, 0, 0, 0.0f}; // sum to 1 on a skinned primitive
  };

  // Triangles with one material, held by one node.
  struct Primitive {
    int node = -1;
    int skin = -1;
    std::string material; // the material's name ("camo" takes the gun's camouflage)
    glm::vec4 baseColor{1.0f};
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
  };

  struct Skin {
    std::string name;
    std::vector<int> joints; // node indices
    std::vector<glm::mat4> inverseBind;
  };

  enum class Path { Translation, Rotation, Scale };
  struct Channel {
    int node = -1;
    Path path = Path::Rotation;
    bool step = false;             // holds each key until the next, else linear
    std::vector<float> times;      // seconds, rising
    std::vector<glm::vec4> values; // xyz, or a quaternion as x y z w
  };

  struct Clip {
    std::string name;
    float duration = 0.0f;
    std::vector<Channel> channels;
  };

  static std::shared_ptr<GltfModel> LoadAsset(AssetStore& store, const std::string& path);
  // Reads the file; `name` names it in messages. Raises std::runtime_error when refused.
  static std::shared_ptr<GltfModel> Load(const std::filesystem::path& file, const std::string& name);

  const std::string& Name() const { return name; }
  const std::vector<Node>& Nodes() const { return nodes; }
  const std::vector<Primitive>& Primitives() const { return primitives; }
  const std::vector<Skin>& Skins() const { return skins; }
  const std::vector<Clip>& Clips() const { return clips; }

  // -1 / nullptr when there is none of that name.
  int FindNode(std::string_view nodeName) const;
  const Clip* FindClip(std::string_view clipName) const;

  // The node's rest transform relative to its parent, and relative to the model's root.
  glm::mat4 RestLocal(int node) const;
  glm::mat4 RestWorld(int node) const;

  // The channel's value at `time` (clamped to its keys); rotations are normalized.
  static glm::vec4 Sample(const Channel& channel, float time);

private:
  friend class GltfModelCache;

  std::string name;
  std::vector<Node> nodes;
  std::vector<Primitive> primitives;
  std::vector<Skin> skins;
  std::vector<Clip> clips;
};

} // namespace engine
