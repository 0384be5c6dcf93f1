/*
 * Checks the way of an item from a reference given to the ItemManager, through the inventory and
 * the slots of an equip area, to the object in the soldier's hand. Build loads the soldier from
 * scene text and records the right area's events. The tests then add items through the manager,
 * switch them through the area and read the outcome from the inventory, which follows the area's
 * equip and unequip events. Items arrive at once or at the next update, depending on how they were
 * added, and some tests step the engine before they look.
 */
#include "KitTestSupport.h"

#include "platform/kit/EquipArea.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemCollection.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemListData.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <variant>

namespace kittest {
namespace {

using kit::EquipArea;
using kit::Hand;
using kit::Inventory;
using kit::ItemDefinition;
using kit::ItemManager;
using kit::ItemReference;

// Content files by path, from which KitTest makes the content folder. Both guns of the soldier use
// this one template, and its empty reserve means that rounds fired are not made up from there.
const std::vector<std::pair<std::string, std::string>> kGuns = {
    {"templates/gun.json", R"({ "name": "Gun", "components": [
        { "type": "ShooterWeapon", "fireRate": 1000, "clipSize": 30, "ammoInClip": 30, "reserveAmmo": 0 } ] })"},
};

// A soldier with an inventory of two hands, an item manager and three items:
// AK47 (1) and COLT (2) for the right hand, GRENADE (3) for the left.
const char* kSoldier = R"({ "name": "Soldier", "tag": "Player",
  "components": [
    { "type": "ItemManager", "itemListData": "/Soldier/Items", "addStartItemsOnStart": false } ],
  "children": [
    { "name": "Hand", "children": [ { "name": "Handler" }, { "name": "Custom0" } ] },
    { "name": "Inventory", "components": [ { "type": "Inventory", "equipments": [
        { "equipArea": "/Soldier/Inventory/Right", "hand": 0, "defaultHandler": "/Soldier/Hand/Handler",
          "customHandlers": [ "/Soldier/Hand/Custom0" ], "useItemButton": "Use" },
        { "equipArea": "/Soldier/Inventory/Left", "hand": 1 } ] } ],
      "children": [ { "name": "Right", "components": [ { "type": "EquipArea" } ] },
                    { "name": "Left", "components": [ { "type": "EquipArea" } ] } ] },
    { "name": "Items", "components": [ { "type": "ItemListData" } ], "children": [
        { "name": "AK47", "components": [ { "type": "ItemDefinition", "id": 1, "weapon": "templates/gun.json" } ] },
        { "name": "COLT", "components": [ { "type": "ItemDefinition", "id": 2, "weapon": "templates/gun.json",
                                              "handler": 0 } ] },
        { "name": "GRENADE", "components": [ { "type": "ItemDefinition", "id": 3, "equipArea": 1 } ] } ] } ] })";

struct Soldier {
  GameObject* object;
  ItemManager* items;
  Inventory* inventory;
  EquipArea* right;
  EquipArea* left;
  std::vector<std::string> events; // "equip AK47", "unequip COLT"
};

// The listeners keep a reference to s, so it must stay in place for as long as events can fire.
// The left area has no listener, so events tells nothing about the grenade.
void Build(KitTest& test, Soldier& s) {
  s.object = &test.Load(kSoldier);
  s.items = s.object->GetComponent<ItemManager>();
  s.inventory = s.object->FindByPath("Inventory")->GetComponent<Inventory>();
  s.right = s.object->FindByPath("Inventory/Right")->GetComponent<EquipArea>();
  s.left = s.object->FindByPath("Inventory/Left")->GetComponent<EquipArea>();
  // Makes a listener for a given verb. The inner lambda takes what by value, because the parameter
  // of the outer one is gone by the time an event fires.
  auto record = [&s](const char* what) {
    return [&s, what](const ArgValue& v) {
      s.events.push_back(std::string(what) + " " + std::get<Ref<GameObject>>(v)->name);
    };
  };
  s.right->onEquipItem.AddListener(record("equip"));
  s.right->onUnequipItem.AddListener(record("unequip"));
}

// The held object bears the item's name and not the template's "Gun", which is how the tests tell
// the two guns apart.
std::string Held(const Soldier& s, Hand hand = Hand::Right) {
  const GameObject* held = s.inventory->HeldObject(hand);
  return held != nullptr ? held->name : "(nothing)";
}

TEST(KitItems, AnItemSubmittedTwiceIsStoredOnce) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  // The first number is the item's id and the last flag asks for auto-equip. The true passed to
  // AddItem itself adds the item now instead of at the next update.
  s.items->AddItem(ItemReference{2, 1, true}, true);
  s.items->AddItem(ItemReference{2, 1, true}, true);
  s.items->AddItem(ItemReference{1, 1, true}, true);
  ASSERT_EQ(s.inventory->items.size(), 2u);
  ASSERT_EQ(s.right->FilledSlotCount(), 2);
  // Slots fill in the order of adding, not by id: COLT has id 2 but came first.
  EXPECT_EQ(s.right->FilledSlots()[0]->Name(), "COLT");
  EXPECT_EQ(s.right->FilledSlots()[1]->Name(), "AK47");
  EXPECT_EQ(s.right->equippedIndex, 0) << "auto-equip only fills an area with nothing equipped";
  EXPECT_EQ(s.events, std::vector<std::string>{"equip COLT"});
}

TEST(KitItems, AnItemNotAskedForAtOnceArrivesAtTheNextUpdate) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  s.items->AddItem(ItemReference{1, 1, true});
  // Without the second argument the item only waits at this point; the step below both stores it
  // and puts it in the hand.
  EXPECT_FALSE(s.inventory->HasItem(1));
  test.Step();
  EXPECT_TRUE(s.inventory->HasItem(1));
  EXPECT_EQ(Held(s), "AK47");
}

TEST(KitItems, StartItemsAreSubmittedAtStartWithoutItemListDataNothingCanBeAdded) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  // The scene text turns off adding at start, so the list can be filled here and submitted by
  // hand. The items are there right after the call, with no step between.
  s.items->startItems = {ItemReference{1, 1, true}, ItemReference{3, 1, false}};
  s.items->AddStartItems();
  EXPECT_TRUE(s.inventory->HasItem(1));
  EXPECT_TRUE(s.inventory->HasItem(3));
  EXPECT_EQ(s.left->FilledSlotCount(), 1) << "the grenade goes to its own area";
  // -1 stands for nothing equipped; the grenade came without auto-equip.
  EXPECT_EQ(s.left->equippedIndex, -1);

  // No definition in the soldier's item list has id 99.
  EXPECT_THROW(s.items->AddItem(ItemReference{99, 1, false}, true), std::out_of_range);
  s.items->itemListData.Reset();
  EXPECT_FALSE(s.items->HasItemListData());
}

TEST(KitItems, EquipEventsNameTheItemsAndTheHandFollows) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  s.items->AddItem(ItemReference{1, 1, true}, true);
  // Lands in slot 1 and stays out of the hand, as it does not ask to be equipped.
  s.items->AddItem(ItemReference{2, 1, false}, true);
  test.Step();
  EXPECT_EQ(Held(s), "AK47");
  EXPECT_EQ(s.inventory->HeldObject(Hand::Right)->Parent()->name, "Handler") << "on the default mount";

  // Drops the events of the setup, so the list compared below holds the switch alone.
  s.events.clear();
  s.right->EquipItem(1);
  EXPECT_EQ(s.right->equippedIndex, 1);
  EXPECT_EQ(s.right->lastEquippedItem->Name(), "AK47");
  // EquipItem takes the old item off before it puts the new one on.
  EXPECT_EQ(s.events, (std::vector<std::string>{"unequip AK47", "equip COLT"}));
  EXPECT_EQ(Held(s), "COLT");
  // COLT has "handler": 0, the first entry of the hand's customHandlers; AK47 names none and went
  // to the default one.
  EXPECT_EQ(s.inventory->HeldObject(Hand::Right)->Parent()->name, "Custom0") << "the item's custom mount";
  test.Step();
  // Inactive objects are counted too, so an old gun that was merely switched off would fail this.
  EXPECT_EQ(s.object->GetComponentsInChildren<kit::ShooterWeapon>(Search::IncludeInactive).size(), 1u)
      << "the gun that left the hand is gone";

  s.events.clear();
  s.right->UnequipItem(0);
  EXPECT_TRUE(s.events.empty()) << "slot 0 is not the equipped one";
  s.right->UnequipItem(1);
  EXPECT_EQ(s.events, std::vector<std::string>{"unequip COLT"});
  EXPECT_EQ(s.right->equippedIndex, -1);
  EXPECT_EQ(Held(s), "(nothing)");

  // Two items fill slots 0 and 1, so 2 is the first index out of range.
  EXPECT_THROW(s.right->EquipItem(2), std::out_of_range);
}

TEST(KitItems, CodeThatStepsTheEquippedIndexItselfIsFollowedOnItsEvents) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  s.items->AddItem(ItemReference{1, 1, true}, true);
  s.items->AddItem(ItemReference{2, 1, false}, true);
  // The game's own slot stepping: index first, then the equip event, then the unequip.
  ItemDefinition* last = s.right->EquippedItem();
  s.right->lastEquippedItem = last;
  // Writing the field is a plain assignment that tells nobody; the two Raise calls below carry the
  // news to the inventory.
  s.right->equippedIndex = 1;
  s.right->RaiseEquipItem(s.right->EquippedItem());
  // This comes after the equip, the reverse of EquipItem's order, so the inventory must not empty
  // the hand for an item that is no longer the equipped one.
  s.right->RaiseUnequipItem(last);
  EXPECT_EQ(Held(s), "COLT");
  // A step back round to the same item keeps it in hand.
  s.right->RaiseEquipItem(s.right->EquippedItem());
  // Here the unequip names the very item that is still equipped, and even then the hand has to
  // keep it.
  s.right->RaiseUnequipItem(s.right->EquippedItem());
  EXPECT_EQ(Held(s), "COLT");
}

TEST(KitItems, AGunKeepsItsRoundsWhileItIsOutOfTheHand) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  s.items->AddItem(ItemReference{1, 1, true}, true);
  s.items->AddItem(ItemReference{2, 1, false}, true);
  test.Step();
  // Points at the gun now in the hand. After each switch below the test asks for CurrentWeapon
  // again instead of using this pointer.
  kit::ShooterWeapon* ak = s.inventory->CurrentWeapon();
  ASSERT_NE(ak, nullptr);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(ak->Shoot(glm::vec3(0, 0, 1), s.object));
    // Lets time pass between shots, so that the fire rate allows the next one.
    test.Step();
  }
  s.right->EquipItem(1);
  EXPECT_EQ(s.inventory->CurrentWeapon()->ammoInClip, 30);
  s.right->EquipItem(0);
  // 30 - 5 = 25. A gun made afresh from the template would show 30, so the count has to be kept
  // while the gun is away.
  EXPECT_EQ(s.inventory->CurrentWeapon()->ammoInClip, 25);
  EXPECT_EQ(s.inventory->CurrentWeapon()->itemId, 1);
}

TEST(KitItems, HolsteringHidesThenDrawsAndAWeaponSwitchedOffByCodeCountsAsHidden) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  s.items->AddItem(ItemReference{1, 1, true}, true);
  // Kept across the calls below, to show that one and the same object is switched off and on and
  // not replaced.
  GameObject* gun = s.inventory->HeldObject(Hand::Right);
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(s.inventory->CanHideWeapon(Hand::Right));
  EXPECT_FALSE(s.inventory->CanDrawWeapon(Hand::Right));
  EXPECT_FALSE(s.inventory->CanHideWeapon(Hand::Left)) << "the left hand holds nothing";

  s.inventory->HideOrDrawWeapons();
  EXPECT_FALSE(gun->ActiveSelf());
  s.inventory->HideOrDrawWeapons();
  EXPECT_TRUE(gun->ActiveSelf());

  // Goes past the inventory, so CanDrawWeapon has to go by the object's real state and not by what
  // HideOrDrawWeapons did last.
  gun->SetActive(false);
  EXPECT_TRUE(s.inventory->CanDrawWeapon(Hand::Right));
  s.inventory->HideOrDrawWeapons();
  EXPECT_TRUE(gun->ActiveSelf());
}

TEST(KitItems, TheUseButtonUsesTheEquippedItem) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  s.items->AddItem(ItemReference{1, 1, true}, true);
  std::vector<std::string> used;
  s.inventory->onUseItem.AddListener([&](const ArgValue& v) { used.push_back(std::get<Ref<GameObject>>(v)->name); });
  test.Step();
  // The same name as useItemButton of the right hand in the scene text. Two steps follow the
  // press, so a use repeated on the second frame would show up as a second entry.
  touch::TouchInput::Current().SetButtonDown("Use");
  test.Step(2);
  EXPECT_EQ(used, std::vector<std::string>{"AK47"}) << "once, on the frame the button went down";
}

TEST(KitItems, ACollectionHandsItsItemsToThePlayerOnce) {
  KitTest test(kGuns);
  Soldier s;
  Build(test, s);
  // A parent that outlives the collection, so that its absence can be looked up at the end.
  GameObject& crate = CreateObject("Crate");
  kit::ItemCollection& loot = crate.AddChild("Loot").AddComponent<kit::ItemCollection>();
  loot.items = {ItemReference{2, 1, true}};
  test.Step();
  // Called with null, and the items still reach the soldier, within the call itself.
  loot.Collect(nullptr);
  EXPECT_TRUE(s.inventory->HasItem(2));
  // Read before the step: the collection is gone after it, and loot must not be used from then on.
  EXPECT_TRUE(loot.IsCollected());
  test.Step();
  EXPECT_EQ(crate.FindByPath("Loot"), nullptr) << "the collection is gone";
}

} // namespace
} // namespace kittest
