/*
 * Exercises the item helpers on a kit inventory that is loaded from a small JSON scene: handing
 * over a manager's start items and stepping the gun in hand. The fixture loads the scene, runs one
 * frame, then attaches listeners that write equip, unequip and use events into one list of
 * strings, so a test can compare the order of events as well as their content. The gun tests first
 * fill the inventory, which also empties that list, and then call the helper and read the equipped
 * slot or the list.
 */
#include "GameKitTestSupport.h"

#include "game/data/PrefKeys.h"
#include "game/kit/ItemOperations.h"
#include "platform/engine/PrefStore.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemManager.h"
#include "platform/touch/TouchInput.h"
#include "support/TestPrefs.h"

#include <string>
#include <variant>
#include <vector>

namespace gamekittest {
namespace {

// A soldier whose right hand holds the guns COLT (1), AK47 (2) and M4 (3) in one equip
// area, with the use button "Use"; its left hand has an area that stays empty. "/Bare"
// is an item manager without item list data that feeds the same inventory.
const char* kScene = R"({ "objects": [
  { "name": "Soldier", "components": [
      { "type": "ItemManager", "itemListData": "/Soldier/Items", "addStartItemsOnStart": false,
        "startItems": [ { "id": 2 }, { "id": 1 } ] } ],
    "children": [
      { "name": "Inventory", "components": [ { "type": "Inventory", "equipments": [
          { "equipArea": "/Soldier/Inventory/Right", "hand": 0, "useItemButton": "Use" },
          { "equipArea": "/Soldier/Inventory/Left", "hand": 1 } ] } ],
        "children": [ { "name": "Right", "components": [ { "type": "EquipArea" } ] },
                      { "name": "Left", "components": [ { "type": "EquipArea" } ] } ] },
      { "name": "Items", "components": [ { "type": "ItemListData" } ], "children": [
          { "name": "COLT", "components": [ { "type": "ItemDefinition", "id": 1 } ] },
          { "name": "AK47", "components": [ { "type": "ItemDefinition", "id": 2 } ] },
          { "name": "M4", "components": [ { "type": "ItemDefinition", "id": 3 } ] } ] } ] },
  { "name": "Bare", "components": [
      { "type": "ItemManager", "inventory": "/Soldier/Inventory", "addStartItemsOnStart": false,
        "startItems": [ { "id": 3 } ] } ] } ] })";

class ItemOperations : public GameKitFixture {
protected:
  void SetUp() override {
    Scenes({kScene});
    Load(0);
    Frames(1);
    // Builds a listener that tags its entries with the given word. It keeps the bare pointer,
    // which is fine for the string literals passed below, and it keeps the fixture, so the fixture
    // has to outlive the events it listens to.
    auto record = [this](const char* what) {
      return [this, what](const engine::ArgValue& v) {
        // The event argument must hold a reference to a game object; std::get throws on another
        // type. An empty reference is logged as "(none)" instead of being dereferenced.
        const engine::GameObject* item = std::get<engine::Ref<engine::GameObject>>(v).Get();
        events.push_back(std::string(what) + " " + (item != nullptr ? item->name : "(none)"));
      };
    };
    Right().onEquipItem.AddListener(record("equip"));
    Right().onUnequipItem.AddListener(record("unequip"));
    Inv().onUseItem.AddListener(record("use"));
  }

  kit::Inventory& Inv() { return Get<kit::Inventory>("/Soldier/Inventory"); }
  kit::EquipArea& Right() { return Get<kit::EquipArea>("/Soldier/Inventory/Right"); }
  kit::EquipArea& Left() { return Get<kit::EquipArea>("/Soldier/Inventory/Left"); }
  kit::ItemDefinition& Item(const std::string& name) { return Get<kit::ItemDefinition>("/Soldier/Items/" + name); }
  // The guns carried, the first of them equipped.
  void Carry(const std::vector<std::string>& guns) {
    for (const std::string& gun : guns) {
      Inv().AddItem(Item(gun), 1, true);
    }
    // Drops whatever was raised while the guns were added, so a test sees just the events of its
    // own step.
    events.clear();
  }

  testsupport::TestPrefs prefs;
  std::vector<std::string> events;
};

TEST_F(ItemOperations, AddItemsCustomSubmitsEveryStartItemAutoEquippedAtOnce) {
  kit::ItemManager& manager = Get<kit::ItemManager>("/Soldier");
  game::ItemOperations::AddItems_Custom(manager);
  ASSERT_EQ(Inv().items.size(), 2u);
  // The order comes from startItems, ids 2 then 1, and not from the item list, where COLT stands
  // first.
  EXPECT_EQ(Inv().items.at(0).definition->Name(), "AK47");
  EXPECT_EQ(Inv().items.at(1).definition->Name(), "COLT");
  EXPECT_TRUE(manager.PendingItems().empty());
  EXPECT_EQ(Right().EquippedItem(), &Item("AK47"));
  // The scene leaves autoEquip out of both start items, so a true here was written by the call
  // into the manager's own references.
  for (const kit::ItemReference& reference : manager.startItems) {
    EXPECT_TRUE(reference.autoEquip);
  }
}

TEST_F(ItemOperations, AddItemsCustomWithoutItemListDataDoesNothing) {
  kit::ItemManager& manager = Get<kit::ItemManager>("/Bare");
  game::ItemOperations::AddItems_Custom(manager);
  // "/Bare" points at the soldier's inventory, so an item that slipped through would show up here.
  EXPECT_TRUE(Inv().items.empty());
  // An untouched flag shows that the call left before it changed the start items.
  EXPECT_FALSE(manager.startItems.at(0).autoEquip);
}

struct Steps {
  int base;
  std::vector<std::string> guns;
  std::vector<int> indices; // the equipped slot, then after each change
};

class GunChange : public ItemOperations, public ::testing::WithParamInterface<Steps> {};

// By two at the first base, by one elsewhere, back to the first slot past the last.
TEST_P(GunChange, StepsTheEquippedSlot) {
  SetInt(*prefs, game::keys::CurrentBase, GetParam().base);
  Carry(GetParam().guns);
  // The first entry is the slot equipped by carrying the guns, so a row with n indices makes n - 1
  // changes: {0, 2, 0, 2} calls ChangeGun three times.
  std::vector<int> indices{Right().equippedIndex};
  for (std::size_t i = 1; i < GetParam().indices.size(); ++i) {
    game::ItemOperations::ChangeGun(Inv());
    indices.push_back(Right().equippedIndex);
  }
  // With three guns at base 1, slot 0 goes to 2, and 2 + 2 = 4 is past the last slot, so it
  // returns to 0. At base 2 the same guns give 0, 1, 2 and then 0. A single gun stays at slot 0.
  EXPECT_EQ(indices, GetParam().indices);
  EXPECT_EQ(Left().equippedIndex, -1) << "an area without slots is left alone";
}

// Two guns at the first base: the step by two would land back on the gun in hand, so
// the change goes to the other gun.
INSTANTIATE_TEST_SUITE_P(GameKit, GunChange,
                         ::testing::Values(Steps{1, {"COLT", "AK47", "M4"}, {0, 2, 0, 2}},
                                           Steps{2, {"COLT", "AK47", "M4"}, {0, 1, 2, 0}},
                                           Steps{3, {"COLT", "AK47"}, {0, 1, 0}}, Steps{1, {"COLT", "AK47"}, {0, 1, 0}},
                                           Steps{1, {"COLT"}, {0, 0}}));

TEST_F(ItemOperations, AStepRaisesTheEquipEventThenTheUnequipEventForTheGunItReplaced) {
  Carry({"COLT", "AK47", "M4"});
  // Steps by one, from slot 0 to slot 1.
  game::ItemOperations::NextEquipSlot_OtherLevels(Right());
  EXPECT_EQ(events, (std::vector<std::string>{"equip AK47", "unequip COLT"}));
  EXPECT_EQ(Right().lastEquippedItem.Get(), &Item("COLT"));
  events.clear();
  // Steps by two: from slot 1 the target would be 3, past the last slot 2, so COLT in slot 0 comes
  // back and M4 is skipped.
  game::ItemOperations::NextEquipSlot(Right());
  EXPECT_EQ(events, (std::vector<std::string>{"equip COLT", "unequip AK47"}));
  EXPECT_EQ(Right().EquippedItem(), &Item("COLT"));
}

TEST_F(ItemOperations, TheGunChangeUsesTheEquippedItemBeforeStepping) {
  SetInt(*prefs, game::keys::CurrentBase, 2);
  Carry({"COLT", "AK47"});
  touch::TouchInput::Current().SetButtonDown("Use");
  Frames(1);
  // Clears what the frame with the button down may have raised, so the "use COLT" below belongs to
  // ChangeGun.
  events.clear();
  game::ItemOperations::ChangeGun(Inv());
  EXPECT_EQ(events, (std::vector<std::string>{"use COLT", "equip AK47", "unequip COLT"}));
}

} // namespace
} // namespace gamekittest
