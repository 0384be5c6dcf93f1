/*
 * Reads a glTF file into lists of nodes, skins, triangle primitives and animation clips that refer
 * to each other by index, and answers queries on them. Load checks the JSON's nesting, lets
 * tinygltf parse the file, then converts nodes, skins, meshes and clips in that order, because
 * later steps check their indices against earlier lists. Reader checks an accessor's place in its
 * buffer before reading bytes. A failed check throws with the model's name, so no half-built model
 * is returned. The rest poses and Sample then work from the converted data alone.
 */
#include "platform/engine/render/GltfModel.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/JsonDepth.h"
#include "platform/engine/render/GltfModelCache.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <tiny_gltf.h>

namespace engine {
namespace {

// The models carry no pictures: a gun's camouflage comes from the game's catalogue.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True tells the loader that the picture was dealt with; false would count as a failed image.
  return true;
}

// Typed access to the accessors of one parsed model. It holds references to the model and to the
// name, not copies, so both must outlive it; in Load they do.
class Reader {
public:
  Reader(const tinygltf::Model& model, const std::string& name) : model(model), name(name) {}

  // Marked as never returning, so the code after a failed check need not handle the bad case.
  [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error("model " + name + ": " + what); }

  // Reads `accessor` as `width` floats a element, from floats or from normalized or
  // plain integers.
  std::vector<float> Floats(int accessorIndex, int width, const std::string& what) const {
    const tinygltf::Accessor& accessor = Accessor(accessorIndex, what);
    // The width must match exactly: colours stored with three components are refused where four
    // are asked for.
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != width) {
      Fail(what + " has " + std::to_string(tinygltf::GetNumComponentsInType(accessor.type)) + " components, not " +
           std::to_string(width));
    }
    // One flat list, element after element: 10 positions of width 3 make 30 floats, and element 2
    // starts at index 6.
    std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
    Each(accessor, width, what, [&](std::size_t i, const unsigned char* p) {
      switch (accessor.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        // Copied as bytes because an address inside the buffer need not be aligned for a float.
        std::memcpy(&out[i], p, sizeof(float));
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Normalized bytes map 0..255 to 0..1, so 51 becomes 0.2; without the flag it stays 51.
        out[i] = accessor.normalized ? *p / 255.0f : *p;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        out[i] = accessor.normalized ? v / 65535.0f : v;
        break;
      }
      default:
        Fail(what + " is of a component type the game does not read");
      }
    });
    return out;
  }

  // Widens unsigned bytes, shorts and ints to 32 bits, for joints and indices. Unlike Floats it
  // pays no heed to the normalized flag and refuses floats.
  std::vector<std::uint32_t> Integers(int accessorIndex, int width, const std::string& what) const {
    const tinygltf::Accessor& accessor = Accessor(accessorIndex, what);
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != width) {
      Fail(what + " has the wrong number of components");
    }
    std::vector<std::uint32_t> out(accessor.count * static_cast<std::size_t>(width));
    Each(accessor, width, what, [&](std::size_t i, const unsigned char* p) {
      switch (accessor.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        out[i] = *p;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        out[i] = v;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        std::memcpy(&out[i], p, sizeof(std::uint32_t));
        break;
      default:
        Fail(what + " is not of unsigned integers");
      }
    });
    return out;
  }

  // Reads no buffer data, so Load can size its vertices and compare counts before converting
  // anything.
  std::size_t Count(int accessorIndex, const std::string& what) const { return Accessor(accessorIndex, what).count; }

private:
  // The way from an index to an accessor for all the reads above; a negative index, tinygltf's
  // mark for none, is refused like one past the end.
  const tinygltf::Accessor& Accessor(int index, const std::string& what) const {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
      Fail(what + " names accessor " + std::to_string(index) + ", which the file does not have");
    }
    return model.accessors[static_cast<std::size_t>(index)];
  }

  // Calls `visit(element index * width + component, bytes)` for every component.
  void Each(const tinygltf::Accessor& accessor, int width, const std::string& what,
            const std::function<void(std::size_t, const unsigned char*)>& visit) const {
    if (accessor.sparse.isSparse) {
      Fail(what + " is sparse, which the game does not read");
    }
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) {
      Fail(what + " has no buffer view");
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
      Fail(what + " names a buffer the file does not have");
    }
    const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0) {
      Fail(what + " has an unknown component type");
    }
    const std::size_t elementSize = static_cast<std::size_t>(componentSize * width);
    // A stride of 0 means tightly packed elements, 12 bytes apart for three floats. A larger
    // stride steps over other data interleaved with them.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs its own size, not a whole stride: 10 elements of 12 bytes at stride
    // 32 end 32 * 9 + 12 = 300 bytes after the start. An empty accessor skips the test, where
    // count - 1 would wrap round.
    if (accessor.count > 0 &&
        (start + stride * (accessor.count - 1) + elementSize > view.byteOffset + view.byteLength ||
         view.byteOffset + view.byteLength > buffer.data.size())) {
      Fail(what + " runs past the end of its buffer");
    }
    for (std::size_t e = 0; e < accessor.count; ++e) {
      const unsigned char* element = buffer.data.data() + start + stride * e;
      for (int c = 0; c < width; ++c) {
        // For width 3, component 1 of element 2 is visited as index 7.
        visit(e * static_cast<std::size_t>(width) + static_cast<std::size_t>(c), element + c * componentSize);
      }
    }
  }

  const tinygltf::Model& model;
  const std::string& name;
};

// The glTF reader walks the file's JSON recursively: a file nested deeper than content
// may be is refused before it is read (a binary file's JSON is its first chunk).
void CheckModelDepth(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string_view json = bytes;
  // A binary file starts with a 12-byte header and then the first chunk's 8-byte header, so the
  // chunk's length is at byte 12 and its JSON at byte 20. Other content is checked whole, as text.
  if (json.size() >= 20 && json.substr(0, 4) == "glTF") {
    const auto* p = reinterpret_cast<const unsigned char*>(json.data() + 12);
    // The length is little-endian: the bytes 16, 2, 0, 0 give 16 + 2 * 256 = 528. The top byte is
    // widened before its shift so that it cannot reach the sign bit of an int.
    const std::size_t length = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::size_t>(p[3]) << 24);
    // A length beyond the end of the file is cut by substr to the bytes there are.
    json = json.substr(20, length);
  }
  CheckJsonDepth(json, "model " + name);
}

} // namespace

std::shared_ptr<GltfModel> GltfModel::LoadAsset(AssetStore& store, const std::string& path) {
  // An empty folder is passed on empty; joining "models" to it would give a path relative to the
  // working directory.
  const std::filesystem::path& kept = store.KeptFolder();
  return GltfModelCache(kept.empty() ? kept : kept / "models").Load(store.FileOf(path), path);
}

std::shared_ptr<GltfModel> GltfModel::Load(const std::filesystem::path& file, const std::string& name) {
  CheckModelDepth(file, name);
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&SkipImage, nullptr);
  // What the result keeps is copied out of this model, which ends with the call.
  tinygltf::Model source;
  std::string error, warning;
  const bool binary = file.extension() == ".glb";
  const bool read = binary ? loader.LoadBinaryFromFile(&source, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&source, &error, &warning, file.string());
  if (!read) {
    // Trailing newlines and spaces of the loader's message are cut so that they do not end up in
    // the exception's text.
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) {
      error.pop_back();
    }
    throw std::runtime_error("model " + name + ": cannot be read as glTF 2.0" + (error.empty() ? "" : ": " + error));
  }
  const Reader reader(source, name);
  auto model = std::make_shared<GltfModel>();
  model->name = name;

  const int nodeCount = static_cast<int>(source.nodes.size());
  // All nodes exist before the loop starts, because a node writes itself as parent into its
  // children, which may come earlier or later in the list.
  model->nodes.resize(source.nodes.size());
  for (int n = 0; n < nodeCount; ++n) {
    const tinygltf::Node& from = source.nodes[static_cast<std::size_t>(n)];
    Node& node = model->nodes[static_cast<std::size_t>(n)];
    node.name = from.name;
    node.skin = from.skin;
    if (from.matrix.size() == 16) {
      reader.Fail("node '" + from.name + "' is placed by a matrix; the game reads translation, rotation and scale");
    }
    // The loader leaves these arrays empty when the file omits them, and the node then keeps its
    // defaults.
    if (from.translation.size() == 3) {
      node.translation = glm::vec3(from.translation[0], from.translation[1], from.translation[2]);
    }
    if (from.rotation.size() == 4) {
      // glTF stores x, y, z, w while the constructor takes w first, hence index 3 in front.
      // Normalizing removes rounding in the file that would otherwise add a scale to the rotation.
      node.rotation =
          glm::normalize(glm::quat(static_cast<float>(from.rotation[3]), static_cast<float>(from.rotation[0]),
                                   static_cast<float>(from.rotation[1]), static_cast<float>(from.rotation[2])));
    }
    if (from.scale.size() == 3) {
      node.scale = glm::vec3(from.scale[0], from.scale[1], from.scale[2]);
    }
    for (int child : from.children) {
      if (child < 0 || child >= nodeCount || child == n) {
        reader.Fail("node '" + from.name + "' has a child " + std::to_string(child) + " the file does not have");
      }
      // A parent already set means that another node, or this one earlier in its list, has claimed
      // the child.
      if (model->nodes[static_cast<std::size_t>(child)].parent != -1) {
        reader.Fail("node " + std::to_string(child) + " has two parents");
      }
      model->nodes[static_cast<std::size_t>(child)].parent = n;
    }
  }
  // A node tree must not loop back on itself.
  for (int n = 0; n < nodeCount; ++n) {
    int steps = 0;
    for (int p = model->nodes[static_cast<std::size_t>(n)].parent; p != -1;
         p = model->nodes[static_cast<std::size_t>(p)].parent) {
      // Among 3 nodes a proper chain has at most 2 parents, so a fourth step proves a loop.
      // RestWorld walks the same chain with no limit of its own and would not end on a loop.
      if (++steps > nodeCount) {
        reader.Fail("the node tree loops");
      }
    }
  }

  for (std::size_t s = 0; s < source.skins.size(); ++s) {
    const tinygltf::Skin& from = source.skins[s];
    Skin skin;
    skin.name = from.name;
    const std::string what = "skin '" + from.name + "'";
    for (int joint : from.joints) {
      if (joint < 0 || joint >= nodeCount) {
        reader.Fail(what + " names joint " + std::to_string(joint) + ", which the file does not have");
      }
      skin.joints.push_back(joint);
    }
    if (from.inverseBindMatrices >= 0) {
      const std::vector<float> m = reader.Floats(from.inverseBindMatrices, 16, what + "'s inverse bind matrices");
      if (m.size() != skin.joints.size() * 16) {
        reader.Fail(what + " has " + std::to_string(m.size() / 16) + " inverse bind matrices for " +
                    std::to_string(skin.joints.size()) + " joints");
      }
      for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        // Both glTF and glm store matrices column by column, so no transposing is needed; joint 2
        // starts at float 32.
        skin.inverseBind.push_back(glm::make_mat4(&m[j * 16]));
      }
    } else {
      // With no matrices given, each joint gets the identity, so inverseBind has one entry a joint
      // in either case.
      skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
    }
    model->skins.push_back(std::move(skin));
  }
  // Nodes were read before the skins, so their skin indices can be checked only now. The mesh step
  // uses them as indices without a further check; negative ones mean no skin.
  for (const Node& node : model->nodes) {
    if (node.skin >= static_cast<int>(model->skins.size())) {
      reader.Fail("node '" + node.name + "' names a skin the file does not have");
    }
  }

  // Goes by node, not by mesh: a mesh placed by two nodes is converted twice, since a primitive
  // carries its own node and skin.
  for (int n = 0; n < nodeCount; ++n) {
    const tinygltf::Node& from = source.nodes[static_cast<std::size_t>(n)];
    if (from.mesh < 0) {
      continue;
    }
    if (from.mesh >= static_cast<int>(source.meshes.size())) {
      reader.Fail("node '" + from.name + "' names a mesh the file does not have");
    }
    const tinygltf::Mesh& mesh = source.meshes[static_cast<std::size_t>(from.mesh)];
    for (const tinygltf::Primitive& part : mesh.primitives) {
      const std::string what = "mesh '" + mesh.name + "'";
      // A mode left unset, -1, counts as triangles, which is glTF's default.
      if (part.mode != TINYGLTF_MODE_TRIANGLES && part.mode != -1) {
        reader.Fail(what + " is not made of triangles");
      }
      const auto position = part.attributes.find("POSITION");
      if (position == part.attributes.end()) {
        reader.Fail(what + " has no positions");
      }
      Primitive primitive;
      primitive.node = n;
      primitive.skin = from.skin;
      // The positions decide the number of vertices; the other attributes must have the same
      // count.
      const std::size_t count = reader.Count(position->second, what + "'s positions");
      primitive.vertices.resize(count);
      // Finds an attribute, checks its count and then has `store` convert it. The check comes
      // first because the callbacks index `count` elements without testing. False means that the
      // attribute is absent and the vertices keep their defaults.
      const auto attribute = [&](const char* key, int width, auto&& store) {
        const auto it = part.attributes.find(key);
        if (it == part.attributes.end()) {
          return false;
        }
        const std::string label = what + "'s " + key;
        if (reader.Count(it->second, label) != count) {
          reader.Fail(label + " has " + std::to_string(reader.Count(it->second, label)) + " entries for " +
                      std::to_string(count) + " vertices");
        }
        store(label, it->second, width);
        return true;
      };
      attribute("POSITION", 3, [&](const std::string& label, int accessor, int width) {
        const auto v = reader.Floats(accessor, width, label);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.vertices[i].position = glm::make_vec3(&v[i * 3]);
        }
      });
      attribute("NORMAL", 3, [&](const std::string& label, int accessor, int width) {
        const auto v = reader.Floats(accessor, width, label);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.vertices[i].normal = glm::make_vec3(&v[i * 3]);
        }
      });
      attribute("TEXCOORD_0", 2, [&](const std::string& label, int accessor, int width) {
        const auto v = reader.Floats(accessor, width, label);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.vertices[i].uv = glm::make_vec2(&v[i * 2]);
        }
      });
      attribute("COLOR_0", 4, [&](const std::string& label, int accessor, int width) {
        const auto v = reader.Floats(accessor, width, label);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.vertices[i].color = glm::make_vec4(&v[i * 4]);
        }
      });
      // Whether joints and weights were found is remembered for the skin check below; a primitive
      // without a skin may lack them.
      const bool hasJoints = attribute("JOINTS_0", 4, [&](const std::string& label, int accessor, int width) {
        const auto v = reader.Integers(accessor, width, label);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.vertices[i].joints = glm::uvec4(v[i * 4], v[i * 4 + 1], v[i * 4 + 2], v[i * 4 + 3]);
        }
      });
      const bool hasWeights = attribute("WEIGHTS_0", 4, [&](const std::string& label, int accessor, int width) {
        const auto v = reader.Floats(accessor, width, label);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.vertices[i].weights = glm::make_vec4(&v[i * 4]);
        }
      });
      if (primitive.skin >= 0) {
        if (!hasJoints || !hasWeights) {
          reader.Fail(what + " is skinned but has no joints and weights");
        }
        const std::size_t jointCount = model->skins[static_cast<std::size_t>(primitive.skin)].joints.size();
        for (Vertex& vertex : primitive.vertices) {
          for (int k = 0; k < 4; ++k) {
            // A slot of weight 0 has no influence, so its joint number may be anything; a weighted
            // one must be within the skin.
            if (vertex.weights[k] > 0.0f && vertex.joints[k] >= jointCount) {
              reader.Fail(what + " binds a vertex to joint " + std::to_string(vertex.joints[k]) + " of a skin of " +
                          std::to_string(jointCount));
            }
          }
          const float sum = vertex.weights.x + vertex.weights.y + vertex.weights.z + vertex.weights.w;
          // Refused before the division below, which would otherwise divide by zero.
          if (sum <= 0.0f) {
            reader.Fail(what + " has a vertex with no weight");
          }
          // Makes the weights add up to 1: 2, 1, 1, 0 becomes 0.5, 0.25, 0.25, 0.
          vertex.weights /= sum;
        }
      }
      if (part.indices >= 0) {
        primitive.indices = reader.Integers(part.indices, 1, what + "'s indices");
        for (std::uint32_t index : primitive.indices) {
          if (index >= count) {
            reader.Fail(what + " has an index past its " + std::to_string(count) + " vertices");
          }
        }
      } else {
        // Without an index list the vertices are used in file order, so every primitive ends up
        // indexed and can be drawn the same way.
        primitive.indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
          primitive.indices[i] = static_cast<std::uint32_t>(i);
        }
      }
      // Covers given and generated indices alike: three make a triangle, so 7 would leave one
      // over.
      if (primitive.indices.size() % 3 != 0) {
        reader.Fail(what + " has a number of indices that is no multiple of 3");
      }
      // A primitive without a material keeps its default name and colour.
      if (part.material >= 0 && part.material < static_cast<int>(source.materials.size())) {
        const tinygltf::Material& material = source.materials[static_cast<std::size_t>(part.material)];
        primitive.material = material.name;
        const auto& c = material.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4) {
          primitive.baseColor = glm::vec4(c[0], c[1], c[2], c[3]);
        }
      }
      model->primitives.push_back(std::move(primitive));
    }
  }

  for (const tinygltf::Animation& from : source.animations) {
    Clip clip;
    clip.name = from.name;
    const std::string what = "clip '" + from.name + "'";
    // A channel moves one property of one node. Channels may share a sampler in the file; here
    // each gets its own copy of the keys.
    for (const tinygltf::AnimationChannel& channelFrom : from.channels) {
      if (channelFrom.target_node < 0 || channelFrom.target_node >= nodeCount) {
        reader.Fail(what + " moves a node the file does not have");
      }
      if (channelFrom.sampler < 0 || channelFrom.sampler >= static_cast<int>(from.samplers.size())) {
        reader.Fail(what + " names a sampler it does not have");
      }
      const tinygltf::AnimationSampler& sampler = from.samplers[static_cast<std::size_t>(channelFrom.sampler)];
      Channel channel;
      channel.node = channelFrom.target_node;
      // Numbers a key: three for translation and scale, four for a rotation's quaternion.
      int width = 3;
      if (channelFrom.target_path == "translation") {
        channel.path = Path::Translation;
      } else if (channelFrom.target_path == "rotation") {
        channel.path = Path::Rotation;
        width = 4;
      } else if (channelFrom.target_path == "scale") {
        channel.path = Path::Scale;
      } else {
        continue; // morph weights: the game's models have none
      }
      // Keys that name no interpolation are linear, as the format has it.
      if (sampler.interpolation == "STEP") {
        channel.step = true;
      } else if (!sampler.interpolation.empty() && sampler.interpolation != "LINEAR") {
        reader.Fail(what + " uses " + sampler.interpolation + " keys; the game reads LINEAR and STEP");
      }
      channel.times = reader.Floats(sampler.input, 1, what + "'s key times");
      const std::vector<float> values = reader.Floats(sampler.output, width, what + "'s key values");
      // Also refuses a channel without keys, so Sample may use the first and last key without
      // asking. For a rotation, 5 times need 20 floats.
      if (channel.times.empty() || values.size() != channel.times.size() * static_cast<std::size_t>(width)) {
        reader.Fail(what + " has " + std::to_string(values.size() / static_cast<std::size_t>(width)) +
                    " key values for " + std::to_string(channel.times.size()) + " key times");
      }
      // Sample's binary search needs this order. Two equal neighbouring times pass.
      if (!std::is_sorted(channel.times.begin(), channel.times.end())) {
        reader.Fail(what + "'s key times do not rise");
      }
      for (std::size_t k = 0; k < channel.times.size(); ++k) {
        const float* v = &values[k * static_cast<std::size_t>(width)];
        // All three paths share one four-part value: a rotation as x, y, z, w, the others with w
        // 0.
        channel.values.emplace_back(v[0], v[1], v[2], width == 4 ? v[3] : 0.0f);
      }
      // The clip lasts until the latest key of its channels: last keys at 0.8 and 1.2 give 1.2.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    model->clips.push_back(std::move(clip));
  }
  return model;
}

// Searches in file order, so of several nodes with the same name the first is found; -1 means
// none.
int GltfModel::FindNode(std::string_view nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == nodeName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The pointer leads into this model's own list and is valid only while the model lives and the
// list is unchanged.
const GltfModel::Clip* GltfModel::FindClip(std::string_view clipName) const {
  for (const Clip& clip : clips) {
    if (clip.name == clipName) {
      return &clip;
    }
  }
  return nullptr;
}

glm::mat4 GltfModel::RestLocal(int node) const {
  // A -1 from FindNode becomes a huge index here, and at() throws instead of reading outside the
  // list.
  const Node& n = nodes.at(static_cast<std::size_t>(node));
  // The product applies from right to left: scale first, then rotation, then translation, so the
  // node's offset is neither scaled nor turned by the node itself.
  return glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
         glm::scale(glm::mat4(1.0f), n.scale);
}

glm::mat4 GltfModel::RestWorld(int node) const {
  glm::mat4 m = RestLocal(node);
  for (int p = nodes.at(static_cast<std::size_t>(node)).parent; p != -1;
       p = nodes[static_cast<std::size_t>(p)].parent) {
    // Each parent is multiplied on the left, as it acts after its child: with no rotation or
    // scale, a node at x 1 under a parent at x 10 ends at 11.
    m = RestLocal(p) * m;
  }
  return m;
}

glm::vec4 GltfModel::Sample(const Channel& channel, float time) {
  const auto& t = channel.times;
  // Times before the first key or after the last hold that key's value. Past both tests there is a
  // key on either side of the time, which the search below relies on.
  if (time <= t.front() || t.size() == 1) {
    return channel.values.front();
  }
  if (time >= t.back()) {
    return channel.values.back();
  }
  // Finds the first key later than the time: with keys at 0, 0.5 and 1, time 0.7 gives next 2 and
  // prev 1, and the share comes to 0.2 / 0.5 = 0.4. A stepped channel stays at key 1.
  const std::size_t next = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
  const std::size_t prev = next - 1;
  if (channel.step) {
    return channel.values[prev];
  }
  const float span = t[next] - t[prev];
  const float share = span > 0.0f ? (time - t[prev]) / span : 0.0f;
  const glm::vec4& a = channel.values[prev];
  const glm::vec4& b = channel.values[next];
  if (channel.path == Path::Rotation) {
    // The stored value has w last and the constructor takes it first, so the order is changed here
    // and back on return. Slerp turns at an even rate, which mixing the four numbers singly would
    // not.
    const glm::quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
    const glm::quat q = glm::normalize(glm::slerp(qa, qb, share));
    return glm::vec4(q.x, q.y, q.z, q.w);
  }
  return a + (b - a) * share;
}

} // namespace engine
