/*
 * Checks how MeshRenderer shares materials between models and when it takes a copy of its own, and
 * how the mesh field of a scene file is read. SharedMaterial returns whatever the renderer draws
 * with at the moment and copies nothing. The first GetMaterial call puts a private copy in its
 * place, and later calls return that same copy until SetSharedMaterial drops it. The GunModels
 * tests follow this on two renderers that name one material file; the MeshRendererData tests load
 * small scenes of their own.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Terrain.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Two gun models on the same shared material, as in the loadout menu.
const char* const kGuns = R"({ "objects": [
  { "name": "AK47", "components": [ { "type": "MeshRenderer", "materials": [ "materials/gun.json" ] } ] },
  { "name": "FAMAS", "components": [ { "type": "MeshRenderer", "materials": [ "materials/gun.json" ] } ] },
  { "name": "Bare", "components": [ { "type": "MeshRenderer", "mesh": "sphere" } ] } ] })";

class GunModels : public ::testing::Test {
protected:
  void SetUp() override {
    test.content.Write("materials/gun.json", R"({ "mainTexture": "textures/Camo1.png" })");
    // The material file and its texture must be in place before the scene loads, since the
    // renderers' materials are read with it. If the load fails, the assertion ends SetUp and
    // GoogleTest skips the test body, so the null pointers below are not used.
    test.engine->assets.Put<Texture>("textures/Camo1.png", Texture::Solid("Camo1", 1, 1, Color::White()));
    test.SetScenes({{"Menu", kGuns}});
    ASSERT_TRUE(test.engine->scenes.LoadNow(0));
    ak = FindByExactName("AK47")->GetComponent<MeshRenderer>();
    famas = FindByExactName("FAMAS")->GetComponent<MeshRenderer>();
    bare = FindByExactName("Bare")->GetComponent<MeshRenderer>();
    // The store hands out the same object that the renderers hold, which is why the tests can
    // compare addresses.
    shared = test.engine->assets.Load<Material>("materials/gun.json");
  }

  EngineTest test;
  // These point into the loaded scene and own nothing. test is declared first and so destroyed
  // last, after the materials and textures held here.
  MeshRenderer* ak = nullptr;
  MeshRenderer* famas = nullptr;
  MeshRenderer* bare = nullptr;
  std::shared_ptr<Material> shared;
  std::shared_ptr<Texture> camo2 = Texture::Solid("Camo2", 1, 1, Color::Black());
};

TEST_F(GunModels, RenderersNamingOneMaterialShareIt) {
  EXPECT_EQ(ak->SharedMaterial(), shared.get());
  EXPECT_EQ(famas->SharedMaterial(), shared.get());
  // Asking for the shared material above must not have made a copy.
  EXPECT_FALSE(ak->HasOwnCopy());
}

TEST_F(GunModels, PaintingOneModelsCopyLeavesTheSharedMaterialAndTheOtherModelAlone) {
  // Makes the copy. The reference stays good for the later checks because further calls return the
  // same object.
  Material& mine = ak->GetMaterial();
  mine.SetMainTexture(camo2);
  mine.SetColor(Color(1, 0, 0));

  EXPECT_NE(&mine, shared.get());
  EXPECT_TRUE(ak->HasOwnCopy());
  EXPECT_EQ(ak->SharedMaterial(), &mine) << "the copy is what the model draws with from now on";
  EXPECT_EQ(&ak->GetMaterial(), &mine) << "the copy is made once";
  EXPECT_EQ(ak->MainTextureName(), "Camo2");
  EXPECT_EQ(ak->GetColor(), Color(1, 0, 0));

  EXPECT_EQ(shared->MainTextureName(), "Camo1");
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(famas->SharedMaterial(), shared.get());
  EXPECT_EQ(famas->MainTextureName(), "Camo1");
}

TEST_F(GunModels, ChangingTheSharedMaterialShowsOnEveryModelWithoutACopy) {
  // Called just for its effect: the copy is taken here, while the texture is still Camo1.
  ak->GetMaterial();
  shared->SetMainTexture(camo2);
  EXPECT_EQ(famas->MainTextureName(), "Camo2");
  EXPECT_EQ(ak->MainTextureName(), "Camo1") << "the copy was taken before";
}

TEST_F(GunModels, ColourTintWorksOnTheObjectsOwnCopy) {
  // Works through the ColorTarget interface, as code that knows nothing of materials would.
  // Setting a colour this way must take a copy first, or the AK47 would be tinted too.
  ColorTarget& target = *famas;
  target.SetColor(Color(0, 1, 0, 0.5f));
  EXPECT_EQ(target.GetColor(), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(ak->GetColor(), Color::White());
}

TEST_F(GunModels, SettingASharedMaterialDropsTheCopy) {
  ak->GetMaterial().SetMainTexture(camo2);
  // Puts the shared material back, so the Camo2 painted on the copy is gone with it.
  ak->SetSharedMaterial(shared);
  EXPECT_FALSE(ak->HasOwnCopy());
  EXPECT_EQ(ak->MainTextureName(), "Camo1");
}

TEST_F(GunModels, ARendererWithoutMaterialShowsNoTextureAndHasNoCopyToGive) {
  EXPECT_EQ(bare->SharedMaterial(), nullptr);
  EXPECT_EQ(bare->MainTexture(), nullptr);
  EXPECT_EQ(bare->MainTextureName(), "");
  EXPECT_EQ(bare->GetColor(), Color::White());
  // Reading falls back to null, an empty name and white, but a caller of GetMaterial expects
  // something to write to, and there is nothing to copy.
  EXPECT_THROW(bare->GetMaterial(), MissingReference);
}

TEST_F(GunModels, ScrollingWritesTheOffsetOfTheObjectsCopyOnly) {
  for (int frame = 1; frame <= 3; ++frame) {
    // The offset is set and not added to, so frame 3 leaves -0.5 * 3 = -1.5 and -0.25 * 3 = -0.75.
    // Calling GetMaterial each frame must not make a new copy each time.
    ak->GetMaterial().SetMainTextureOffset({-0.5f * frame, -0.25f * frame});
  }
  EXPECT_EQ(ak->SharedMaterial()->MainTextureOffset(), glm::vec2(-1.5f, -0.75f));
  EXPECT_EQ(shared->MainTextureOffset(), glm::vec2(0, 0));
}

TEST_F(GunModels, EveryMaterialSlotGetsItsOwnCopy) {
  // Both slots now hold the same shared material. The copies are made per slot, so they must still
  // come out as two different objects.
  ak->materials.push_back(ak->materials.front());
  const std::vector<Material*> mine = ak->GetMaterials();
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_NE(mine[0], mine[1]);
  EXPECT_NE(mine[1], shared.get());
  EXPECT_TRUE(ak->HasOwnCopy(1));
}

TEST(MeshRendererData, TerrainMeshIsTheTerrainOnTheSameObject) {
  EngineTest test;
  test.SetScenes({{"Ground", R"({ "objects": [
      { "name": "Ground", "components": [ { "type": "Terrain" }, { "type": "MeshRenderer", "mesh": "terrain" } ] },
      { "name": "Crate", "components": [ { "type": "Terrain" },
          { "type": "MeshRenderer", "mesh": "box", "size": [1, 2, 3] } ] } ] })"}});
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  // Both objects have a Terrain, but only Ground's renderer asks for the "terrain" mesh. The crate
  // draws a box, so its Terrain must not be picked up.
  const GameObject& ground = *FindByExactName("Ground");
  EXPECT_EQ(ground.GetComponent<MeshRenderer>()->TerrainMesh(), ground.GetComponent<Terrain>());
  const MeshRenderer& crate = *FindByExactName("Crate")->GetComponent<MeshRenderer>();
  EXPECT_EQ(crate.TerrainMesh(), nullptr);
  EXPECT_EQ(crate.size, glm::vec3(1, 2, 3));
}

TEST(MeshRendererData, UnknownShapeIsRefusedNamingTheShapesThereAre) {
  EngineTest test;
  test.SetScenes({{"Odd", R"({ "objects": [
      { "name": "Odd", "components": [ { "type": "MeshRenderer", "mesh": "teapot" } ] } ] })"}});
  // Must exist before the load: LoadNow just returns false, and the reason is found in the log.
  LogCapture log;
  EXPECT_FALSE(test.engine->scenes.LoadNow(0));
  EXPECT_TRUE(log.Contains("object /Odd, field MeshRenderer.mesh: should be one of \"box\", \"sphere\""))
      << log.Joined();
}

} // namespace
} // namespace enginetest
