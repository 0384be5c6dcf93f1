/*
 * Builds a small skinned and animated glTF document in memory. The constructor packs plain arrays
 * into one Buffer, whose Add returns an accessor number for each, then writes JSON that refers to
 * those numbers and carries the bytes as base64. The order of the Add calls fixes the numbering,
 * and tests edit the JSON by number (accessor 5 is the inverse bind matrices), so a new array
 * belongs at the end.
 */
#include "platform/engine/render/GltfFixture.h"

#include <cstdint>
#include <cstring>

namespace enginetest {
namespace {

// Joins three bytes into 24 bits and writes them as four digits of six bits. Bytes missing at the
// end count as zero and their digits become '='. The single byte 0xFF gives n = 0xFF0000, digits
// 63 and 48, and so "/w==".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n =
        (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

// One binary block with a view per array and an accessor per view, so view and accessor numbers
// run in step.
struct Buffer {
  std::vector<std::uint8_t> bytes;
  nlohmann::json views = nlohmann::json::array();
  nlohmann::json accessors = nlohmann::json::array();

  // The count is in elements, not scalars: the 12 floats of the positions are 4 of VEC3. It is
  // written as given, without a check against values.size().
  template <class T> int Add(const std::vector<T>& values, int componentType, const char* type, std::size_t count) {
    // glTF wants data aligned to its component size, and four bytes suit the floats, shorts and
    // bytes used here.
    while (bytes.size() % 4 != 0) {
      bytes.push_back(0);
    }
    const std::size_t offset = bytes.size();
    bytes.resize(offset + values.size() * sizeof(T));
    std::memcpy(bytes.data() + offset, values.data(), values.size() * sizeof(T));
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
    // The view must be pushed first, since size() - 1 is taken as its number.
    accessors.push_back(
        {{"bufferView", views.size() - 1}, {"componentType", componentType}, {"type", type}, {"count", count}});
    return static_cast<int>(accessors.size() - 1);
  }
};

constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedByte = 5121;

} // namespace

GltfFixture::GltfFixture() {
  Buffer b;
  // The quad lies along the arm: x from 0.5 to 1.5 at the height of the hips (y = 1).
  const std::vector<float> positions{0.5f, 0.9f, 0, 0.5f, 1.1f, 0, 1.5f, 0.9f, 0, 1.5f, 1.1f, 0};
  const std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  // Four slots per vertex, holding positions in the skin's joint list and not node numbers: 0
  // means node 1, the hips, and 1 means node 2, the arm. Unused slots are 0 and have weight 0.
  const std::vector<std::uint8_t> joints{0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // The first vertex is shared half and half; weights are written unnormalized (2:2).
  const std::vector<float> weights{2, 2, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const std::vector<std::uint16_t> indices{0, 2, 1, 1, 2, 3};
  // Inverse bind matrices (column major): the hips at y = 1, the arm at x = 0.5, y = 1.
  const std::vector<float> inverseBind{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,     -1, 0, 1,
                                       1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5f, -1, 0, 1};
  const std::vector<float> raiseTimes{0, 1};
  // The sine and cosine of 45 degrees, half the turn: (0, 0, s, s) in glTF's x, y, z, w order is a
  // quarter turn about z.
  const float s = 0.70710678f;
  const std::vector<float> raiseValues{0, 0, 0, 1, 0, 0, s, s};
  const std::vector<float> snapTimes{0, 0.5f};
  const std::vector<float> snapValues{0, 1, 0, 0, 0.8f, 0};

  const int aPosition = b.Add(positions, kFloat, "VEC3", 4);
  const int aNormal = b.Add(normals, kFloat, "VEC3", 4);
  const int aJoints = b.Add(joints, kUnsignedByte, "VEC4", 4);
  const int aWeights = b.Add(weights, kFloat, "VEC4", 4);
  const int aIndices = b.Add(indices, kUnsignedShort, "SCALAR", 6);
  const int aBind = b.Add(inverseBind, kFloat, "MAT4", 2);
  const int aRaiseT = b.Add(raiseTimes, kFloat, "SCALAR", 2);
  const int aRaiseV = b.Add(raiseValues, kFloat, "VEC4", 2);
  const int aSnapT = b.Add(snapTimes, kFloat, "SCALAR", 2);
  const int aSnapV = b.Add(snapValues, kFloat, "VEC3", 2);

  // Nodes are named by their position in the list: 0 Skeleton, 1 hips, 2 arm, 3 Body. Children,
  // joints and channel targets all use these numbers. The JSON library takes a braced list of
  // pairs that start with a string as an object and other lists as arrays, so the extra braces
  // around lists of one item matter.
  gltf = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0, 3}}}}},
      {"nodes",
       {{{"name", "Skeleton"}, {"children", {1}}},
        {{"name", "Rig:Hips"}, {"translation", {0, 1, 0}}, {"children", {2}}},
        {{"name", "Rig:Arm"}, {"translation", {0.5, 0, 0}}},
        {{"name", "Body"}, {"mesh", 0}, {"skin", 0}}}},
      {"meshes",
       {{{"name", "Body"},
         {"primitives",
          {{{"attributes",
             {{"POSITION", aPosition}, {"NORMAL", aNormal}, {"JOINTS_0", aJoints}, {"WEIGHTS_0", aWeights}}},
            {"indices", aIndices},
            {"material", 0}}}}}}},
      {"materials", {{{"name", "camo"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1, 1}}}}}}},
      {"skins", {{{"name", "Rig"}, {"joints", {1, 2}}, {"inverseBindMatrices", aBind}}}},
      {"animations",
       {{{"name", "Raise"},
         {"samplers", {{{"input", aRaiseT}, {"output", aRaiseV}, {"interpolation", "LINEAR"}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}},
        {{"name", "Snap"},
         {"samplers", {{{"input", aSnapT}, {"output", aSnapV}, {"interpolation", "STEP"}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}}},
      {"bufferViews", b.views},
      {"accessors", b.accessors},
      {"buffers",
       {{{"byteLength", b.bytes.size()}, {"uri", "data:application/octet-stream;base64," + Base64(b.bytes)}}}},
  };
}

// Writes the JSON as it stands now, with any edits a test made. The base64 data was fixed in the
// constructor.
std::string GltfFixture::Text() const {
  return gltf.dump();
}

} // namespace enginetest
