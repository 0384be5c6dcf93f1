/*
 * Checks that GltfModel reads the tree, skin, triangles and clips of a glTF file, that it refuses
 * malformed files with a telling message, and that ModelRenderer bends the skin along with the
 * scene's objects. The tests start from the text of a GltfFixture, edited where a fault is wanted,
 * and write it to disk before loading. The expected numbers come from the fixture's arrays and its
 * node and accessor order, so the two must be changed together.
 */
#include "platform/engine/render/GltfModel.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/render/GltfFixture.h"
#include "platform/engine/render/ModelRenderer.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Load gets two names: the real path to read from, and "models/" plus the file as the model's
// name, which is the one error messages must show.
std::shared_ptr<GltfModel> LoadText(const TempDir& dir, const std::string& text, const std::string& file = "m.gltf") {
  dir.Write(file, text);
  return GltfModel::Load(dir.Root() / file, "models/" + file);
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(GltfModel, ReadsTheTreeTheSkinAndTheTriangles) {
  TempDir dir;
  const auto model = LoadText(dir, GltfFixture().Text());
  ASSERT_EQ(model->Nodes().size(), 4u);
  EXPECT_EQ(model->FindNode("Rig:Arm"), 2);
  EXPECT_EQ(model->Nodes()[2].parent, 1);
  EXPECT_EQ(model->Nodes()[1].parent, 0);
  // Column 3 of a matrix is its translation. The hips' (0, 1, 0) plus the arm's (0.5, 0, 0) gives
  // the expected point.
  ExpectNear(glm::vec3(model->RestWorld(2)[3]), glm::vec3(0.5f, 1.0f, 0.0f));

  ASSERT_EQ(model->Skins().size(), 1u);
  EXPECT_EQ(model->Skins()[0].joints, (std::vector<int>{1, 2}));
  // The inverse bind matrices undo the joints' rest placement.
  for (std::size_t j = 0; j < 2; ++j) {
    // For the arm, the inverse bind takes (0.3, 0.2, 0.1) to (-0.2, -0.8, 0.1), and the rest
    // placement adds (0.5, 1, 0) back.
    const glm::mat4 bound = model->RestWorld(model->Skins()[0].joints[j]) * model->Skins()[0].inverseBind[j];
    ExpectNear(glm::vec3(bound * glm::vec4(0.3f, 0.2f, 0.1f, 1.0f)), glm::vec3(0.3f, 0.2f, 0.1f));
  }

  ASSERT_EQ(model->Primitives().size(), 1u);
  const auto& part = model->Primitives()[0];
  EXPECT_EQ(part.skin, 0);
  EXPECT_EQ(part.material, "camo");
  EXPECT_FLOAT_EQ(part.baseColor.g, 0.25f);
  EXPECT_EQ(part.indices, (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3}));
  ASSERT_EQ(part.vertices.size(), 4u);
  // Weights written 2:2 are read as half and half.
  EXPECT_FLOAT_EQ(part.vertices[0].weights.x, 0.5f);
  EXPECT_FLOAT_EQ(part.vertices[0].weights.y, 0.5f);
  // This counts within the skin's joint list, where 1 is the arm, node 2.
  EXPECT_EQ(part.vertices[2].joints.x, 1u);
}

TEST(GltfModel, SamplesClipsLinearAndStepped) {
  TempDir dir;
  const auto model = LoadText(dir, GltfFixture().Text());
  const GltfModel::Clip* raise = model->FindClip("Raise");
  ASSERT_NE(raise, nullptr);
  EXPECT_FLOAT_EQ(raise->duration, 1.0f);
  ASSERT_EQ(raise->channels.size(), 1u);
  EXPECT_EQ(raise->channels[0].node, 2);
  EXPECT_EQ(model->FindClip("Wave"), nullptr);

  // Times before the first key and after the last hold the end values. The 22.5 degrees at 0.25 s
  // call for spherical interpolation: blending the quaternions linearly and normalizing would give
  // about 21.6, though it agrees at 0.5 s.
  struct Case {
    float time;
    float degrees;
  } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 45.0f}, {0.25f, 22.5f}, {1.0f, 90.0f}, {3.0f, 90.0f}};
  for (const Case& c : cases) {
    const glm::vec4 v = GltfModel::Sample(raise->channels[0], c.time);
    // Sample returns a rotation as x, y, z, w, while this constructor takes w first.
    const glm::quat q(v.w, v.x, v.y, v.z);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), c.degrees, 1e-2f) << "at " << c.time;
  }

  const GltfModel::Clip* snap = model->FindClip("Snap");
  ASSERT_NE(snap, nullptr);
  EXPECT_FLOAT_EQ(GltfModel::Sample(snap->channels[0], 0.49f).y, 1.0f); // held until the next key
  EXPECT_FLOAT_EQ(GltfModel::Sample(snap->channels[0], 0.5f).y, 0.8f);
}

TEST(GltfModel, RefusesAMalformedFileNamingIt) {
  using Edit = std::function<void(nlohmann::json&)>;
  // One fault and the part of the message that must describe it. The numbers in the edits are the
  // fixture's: accessor 5 holds the inverse binds, and accessor 9 holds Snap's translations, VEC3
  // where a rotation needs VEC4. A count of 400 positions asks for 4800 bytes from a view of 48.
  struct Case {
    const char* what;
    Edit edit;
    const char* message;
  } cases[] = {
      {"not glTF", [](nlohmann::json& g) { g = "just text"; }, "cannot be read as glTF 2.0"},
      {"an index past the vertices",
       [](nlohmann::json& g) {
         // Accessors 0 to 3 are the four vertex attributes. They are cut to 2 together, so that
         // they still agree with one another and the fault left is in the indices, which go up to
         // 3.
         for (int a = 0; a < 4; ++a) {
           g["accessors"][a]["count"] = 2;
         }
       },
       "index past its 2 vertices"},
      {"a joint beyond the skin",
       [](nlohmann::json& g) {
         g["skins"][0]["joints"] = {1};
         // Two matrices for the one joint left would be a mismatch of their own, so they go too
         // and the vertices bound to joint 1 are the fault.
         g["skins"][0].erase("inverseBindMatrices");
       },
       "binds a vertex to joint 1 of a skin of 1"},
      {"a skin joint the file lacks",
       [](nlohmann::json& g) {
         g["skins"][0]["joints"] = {1, 9};
       },
       "names joint 9, which the file does not have"},
      {"fewer inverse binds than joints", [](nlohmann::json& g) { g["accessors"][5]["count"] = 1; },
       "1 inverse bind matrices for 2 joints"},
      {"a clip on a missing node", [](nlohmann::json& g) { g["animations"][0]["channels"][0]["target"]["node"] = 7; },
       "clip 'Raise' moves a node the file does not have"},
      {"keys of the wrong kind", [](nlohmann::json& g) { g["animations"][0]["samplers"][0]["output"] = 9; },
       "clip 'Raise'"},
      {"cubic keys", [](nlohmann::json& g) { g["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; },
       "the game reads LINEAR and STEP"},
      {"a skinned mesh without weights",
       [](nlohmann::json& g) { g["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); },
       "is skinned but has no joints and weights"},
      {"a buffer too short", [](nlohmann::json& g) { g["accessors"][0]["count"] = 400; }, "mesh 'Body'"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    GltfFixture fixture;
    c.edit(fixture.gltf);
    try {
      LoadText(dir, fixture.Text(), "broken.gltf");
      // Reached when nothing was thrown. ADD_FAILURE does not return, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("models/broken.gltf"), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
  }
  EXPECT_THROW(GltfModel::Load(dir.Root() / "missing.gltf", "models/missing.gltf"), std::runtime_error);
}

// The skin follows the objects named as its joints: turning the arm's bone turns the
// vertices bound to it and half-turns the shared one.
TEST(ModelRendererSkin, FollowsTheBonesOfItsSkeleton) {
  EngineTest test;
  test.Write("models/fixture.gltf", GltfFixture().Text());
  // The objects repeat the fixture's joint names and rest offsets, so the scene starts in the bind
  // pose. The soldier stands at x = 10, which adds 10 to the x of every expected point.
  test.SetScenes({{"Game", R"({ "objects": [
    { "name": "Soldier", "transform": { "position": [10, 0, 0] }, "components": [
        { "type": "ModelRenderer", "model": "models/fixture.gltf", "skeleton": "/Soldier/Skeleton" } ],
      "children": [ { "name": "Skeleton", "children": [
        { "name": "Rig:Hips", "transform": { "position": [0, 1, 0] }, "children": [
          { "name": "Rig:Arm", "transform": { "position": [0.5, 0, 0] } } ] } ] } ] } ] })"}});
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  GameObject& soldier = *FindByExactName("Soldier");
  ModelRenderer& renderer = *soldier.GetComponent<ModelRenderer>();
  const auto& part = renderer.model->Primitives()[0];
  // Does the skinning on the CPU: the joints' matrices are summed by the vertex's weights and
  // applied to its modelled position. The matrices are fetched anew on each call, so a moved bone
  // shows without a frame in between.
  const auto skinned = [&](std::size_t v) {
    std::vector<glm::mat4> m;
    renderer.SkinMatrices(0, m);
    const auto& vertex = part.vertices[v];
    glm::mat4 blend(0.0f);
    for (int k = 0; k < 4; ++k) {
      blend += m[vertex.joints[k]] * vertex.weights[k];
    }
    return glm::vec3(blend * glm::vec4(vertex.position, 1.0f));
  };
  // At rest the skin stands where it was modelled, on the soldier.
  ExpectNear(skinned(2), glm::vec3(11.5f, 0.9f, 0.0f));

  GameObject& arm = *soldier.FindByPath("Skeleton/Rig:Hips/Rig:Arm");
  arm.transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // The arm's end points up now: x 1.5 -> 0.5 + 0.1, y 0.9 -> 1 + 1.0.
  ExpectNear(skinned(2), glm::vec3(10.6f, 2.0f, 0.0f));
  // Vertex 3 is (1.0, 0.1) away from the arm's joint. The quarter turn makes that (-0.1, 1.0), so
  // it lands at x 10 + 0.5 - 0.1 and y 1 + 1.0.
  ExpectNear(skinned(3), glm::vec3(10.4f, 2.0f, 0.0f));
  // The shared vertex (half hips, half arm) lies between where each would take it.
  ExpectNear(skinned(0), (glm::vec3(10.5f, 0.9f, 0.0f) + glm::vec3(10.6f, 1.0f, 0.0f)) * 0.5f);

  // A bone that goes leaves its joint at its rest pose under the parent bone.
  Destroy(&arm);
  // A frame passes after Destroy before the pose is read. The reference arm must not be used from
  // here on.
  test.Step();
  ExpectNear(skinned(2), glm::vec3(11.5f, 0.9f, 0.0f));
  EXPECT_EQ(renderer.Bone(2), nullptr);
}

} // namespace
} // namespace enginetest
