#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/kit/EquipmentController.h"
#include "platform/kit/InventoryItem.h"

#include <vector>

namespace kit {

class AmmoManager;
class EquipArea;
class ItemDefinition;
class ShooterWeapon;

// What the soldier carries and holds. `items` are the items carried, each stored once;
// `equipments` are the hands, each an equipment controller with the equip area whose
// equipped item it holds. Whenever an area equips or unequips, the hand follows: the
// weapon of the item it let go of leaves (its rounds are remembered with the item) and
// a copy of the new item's weapon template is put on the hand's mount, named after the
// item, drawn.
//
// Hiding and drawing: a weapon in hand is hidden while its object is inactive (also
// when code switched the object off) and drawn while it is active.
//
// The inventory sits on an object of its own below the soldier (the game hides that
// object with the inventory's screen); the soldier is `soldier`, or the inventory
// object's parent.
class Inventory : public engine::Component {
public:
  static void Describe(engine::TypeDescription<Inventory>& d);

  std::vector<EquipmentController> equipments;
  std::vector<InventoryItem> items;
  engine::Ref<engine::GameObject> soldier;
  engine::Ref<AmmoManager> ammoManager; // empty: the one on the soldier, if any
  engine::SceneEvent onAddItem;         // with the item's object, when an item is first stored
  engine::SceneEvent onUseItem;         // with the item's object
  engine::SceneEvent onHideWeapons;
  engine::SceneEvent onDrawWeapons;

  engine::GameObject& Soldier() const;

  // Stores an item in the equip area its definition names; an item already carried is
  // not stored again. With `autoEquip` it is equipped when its area has nothing
  // equipped. True when the item was new.
  bool AddItem(ItemDefinition& item, int amount = 1, bool autoEquip = false);
  bool HasItem(int itemId) const;
  InventoryItem* FindItem(int itemId);

  // The use-item input handling of one hand: when its use button went down this frame,
  // the equipped item is used (`onUseItem`). The inventory runs it for every hand each
  // frame; the game's gun change runs it too.
  void UseItemInput(EquipmentController& controller);
  void UseItem(EquipmentController& controller);

  EquipmentController* ControllerOf(Hand hand);
  const EquipmentController* ControllerOf(Hand hand) const;
  // What the hand holds, drawn or hidden.
  engine::GameObject* HeldObject(Hand hand) const;
  ShooterWeapon* WeaponInHand(Hand hand) const;
  // The right hand's weapon, else the left's (drawn or hidden).
  ShooterWeapon* CurrentWeapon() const;

  bool CanHideWeapon(Hand hand) const;
  bool CanDrawWeapon(Hand hand) const;
  void HideWeapons();
  void DrawWeapons();
  // The holster action: hides the weapons when it can hide either hand's, else draws
  // them when it can draw either.
  void HideOrDrawWeapons();

  // Makes every hand hold its area's equipped item.
  void SyncHands();

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  void Listen(EquipArea& area);
  void SyncHand(EquipmentController& controller);
  void Release(EquipmentController& controller);
  AmmoManager* Pouch() const;

  std::vector<engine::Ref<EquipArea>> listened;
};

} // namespace kit
