/*
 * Stores the items a soldier carries and makes each hand hold the weapon of the item its equip
 * area has equipped. Equip areas decide what is equipped; SyncHand compares that with what the
 * hand holds and replaces the object when they differ. This runs on the areas' equip and unequip
 * listeners and again every frame, so a change made without an event is also picked up. Ammo
 * counts move from the gun to the item record when a weapon is released, and back when it is next
 * created.
 */
#include "platform/kit/Inventory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/AmmoManager.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kit {
namespace {

engine::ArgValue ValueOf(ItemDefinition* item) {
  return engine::Ref<engine::GameObject>(item != nullptr ? &item->Owner() : nullptr);
}

ShooterWeapon* GunOf(engine::GameObject* object) {
  // Includes inactive objects, so a gun hidden by HideWeapons is still found and its ammo can be
  // saved.
  return object != nullptr ? object->GetComponentInChildren<ShooterWeapon>(engine::Search::IncludeInactive) : nullptr;
}

} // namespace

void Inventory::Describe(engine::TypeDescription<Inventory>& d) {
  d.Field("equipments", &Inventory::equipments);
  d.Field("soldier", &Inventory::soldier);
  d.Field("ammoManager", &Inventory::ammoManager);
  d.Field("onAddItem", &Inventory::onAddItem);
  d.Field("onUseItem", &Inventory::onUseItem);
  d.Field("onHideWeapons", &Inventory::onHideWeapons);
  d.Field("onDrawWeapons", &Inventory::onDrawWeapons);
  d.Operation("HideWeapons", &Inventory::HideWeapons);
  d.Operation("DrawWeapons", &Inventory::DrawWeapons);
  d.Operation("HideOrDrawWeapons", &Inventory::HideOrDrawWeapons);
}
REGISTER_COMPONENT(Inventory);

// Falls back from the authored soldier to the parent object, and to this object itself when there
// is no parent.
engine::GameObject& Inventory::Soldier() const {
  if (engine::GameObject* s = soldier.Get()) {
    return *s;
  }
  engine::GameObject* parent = Owner().Parent();
  return parent != nullptr ? *parent : Owner();
}

AmmoManager* Inventory::Pouch() const {
  if (AmmoManager* a = ammoManager.Get()) {
    return a;
  }
  return Soldier().GetComponent<AmmoManager>();
}

void Inventory::OnCreate() {
  for (EquipmentController& c : equipments) {
    if (EquipArea* area = c.equipArea.Get()) {
      Listen(*area);
    }
  }
}

void Inventory::OnStart() {
  SyncHands();
}

void Inventory::OnUpdate() {
  for (EquipmentController& c : equipments) {
    UseItemInput(c);
  }
  SyncHands();
}

// Adds the listeners to an area once, however often it is called; AddItem calls it too, for areas
// that were not there at creation.
void Inventory::Listen(EquipArea& area) {
  for (const auto& a : listened) {
    if (a.Get() == &area) {
      return;
    }
  }
  listened.emplace_back(&area);
  // The area holds these listeners, so they look the inventory up through a Ref and do nothing
  // once it is gone.
  const engine::Ref<Inventory> self(this);
  auto follow = [self](ItemDefinition*) {
    if (Inventory* inventory = self.Get()) {
      inventory->SyncHands();
    }
  };
  area.AddEquipListener(follow);
  area.AddUnequipListener(follow);
}

// ---- items ----

InventoryItem* Inventory::FindItem(int itemId) {
  for (InventoryItem& item : items) {
    if (const ItemDefinition* d = item.definition.Get(); d != nullptr && d->id == itemId) {
      return &item;
    }
  }
  return nullptr;
}

bool Inventory::HasItem(int itemId) const {
  return const_cast<Inventory*>(this)->FindItem(itemId) != nullptr;
}

// Returns whether the id was new. For a known id the stored amount stays as it is and onAddItem is
// not raised, but the item is still put in its area if it was missing there.
bool Inventory::AddItem(ItemDefinition& item, int amount, bool autoEquip) {
  if (item.equipArea < 0) {
    throw std::out_of_range("item " + item.Name() + " names equip area " + std::to_string(item.equipArea));
  }
  // An index past the last controller throws here, before anything is stored.
  EquipmentController& controller = equipments.at(static_cast<std::size_t>(item.equipArea));
  const bool fresh = FindItem(item.id) == nullptr;
  if (fresh) {
    // The record must exist before the equip below, because equipping runs SyncHand, which looks
    // it up for the ammo counts. An amount below 1 is stored as 1.
    items.push_back(InventoryItem{engine::Ref<ItemDefinition>(&item), std::max(amount, 1)});
  }
  if (EquipArea* area = controller.equipArea.Get()) {
    Listen(*area);
    const int slot = area->AddItem(item);
    // Fills an empty hand only; an item that is already equipped is not replaced.
    if (autoEquip && area->EquippedItem() == nullptr) {
      area->EquipItem(slot);
    }
  }
  if (fresh) {
    onAddItem.Invoke(ValueOf(&item));
  }
  return fresh;
}

void Inventory::UseItemInput(EquipmentController& controller) {
  if (controller.useItemButton.empty() || !touch::TouchInput::Current().GetButtonDown(controller.useItemButton)) {
    return;
  }
  UseItem(controller);
}

// Only raises the event; the carried amount is not touched here.
void Inventory::UseItem(EquipmentController& controller) {
  const EquipArea* area = controller.equipArea.Get();
  if (ItemDefinition* item = area != nullptr ? area->EquippedItem() : nullptr) {
    onUseItem.Invoke(ValueOf(item));
  }
}

// ---- hands ----

EquipmentController* Inventory::ControllerOf(Hand hand) {
  for (EquipmentController& c : equipments) {
    if (c.hand == hand) {
      return &c;
    }
  }
  return nullptr;
}

const EquipmentController* Inventory::ControllerOf(Hand hand) const {
  return const_cast<Inventory*>(this)->ControllerOf(hand);
}

engine::GameObject* Inventory::HeldObject(Hand hand) const {
  const EquipmentController* c = ControllerOf(hand);
  return c != nullptr ? c->heldObject.Get() : nullptr;
}

ShooterWeapon* Inventory::WeaponInHand(Hand hand) const {
  return GunOf(HeldObject(hand));
}

// The right hand wins when both hold a gun, and a hidden gun counts as well.
ShooterWeapon* Inventory::CurrentWeapon() const {
  if (ShooterWeapon* right = WeaponInHand(Hand::Right)) {
    return right;
  }
  return WeaponInHand(Hand::Left);
}

bool Inventory::CanHideWeapon(Hand hand) const {
  const engine::GameObject* held = HeldObject(hand);
  return held != nullptr && held->ActiveSelf();
}

bool Inventory::CanDrawWeapon(Hand hand) const {
  const engine::GameObject* held = HeldObject(hand);
  return held != nullptr && !held->ActiveSelf();
}

// Hidden weapons stay held: only the object is switched off, so SyncHand sees nothing to replace
// and DrawWeapons can switch the same object on again. The event is raised even with empty hands.
void Inventory::HideWeapons() {
  for (EquipmentController& c : equipments) {
    if (engine::GameObject* held = c.heldObject.Get()) {
      held->SetActive(false);
    }
  }
  onHideWeapons.Invoke();
}

void Inventory::DrawWeapons() {
  for (EquipmentController& c : equipments) {
    if (engine::GameObject* held = c.heldObject.Get()) {
      held->SetActive(true);
    }
  }
  onDrawWeapons.Invoke();
}

void Inventory::HideOrDrawWeapons() {
  // Hiding goes first: with one weapon shown and the other hidden, both end up hidden, and the
  // next call draws both.
  if (CanHideWeapon(Hand::Right) || CanHideWeapon(Hand::Left)) {
    HideWeapons();
  } else if (CanDrawWeapon(Hand::Right) || CanDrawWeapon(Hand::Left)) {
    DrawWeapons();
  }
}

void Inventory::SyncHands() {
  for (EquipmentController& c : equipments) {
    SyncHand(c);
  }
}

// Empties the hand. The gun's counts must be read before its object is destroyed, as the next copy
// of the weapon is made from the template and knows nothing of them.
void Inventory::Release(EquipmentController& controller) {
  engine::GameObject* held = controller.heldObject.Get();
  const ItemDefinition* item = controller.heldItem.Get();
  if (held != nullptr && item != nullptr) {
    if (const ShooterWeapon* gun = GunOf(held)) {
      if (InventoryItem* carried = FindItem(item->id)) {
        carried->ammoInClip = gun->ammoInClip;
        carried->reserveAmmo = gun->reserveAmmo;
      }
    }
  }
  engine::Destroy(held);
  controller.heldObject.Reset();
  controller.heldItem.Reset();
}

// Brings one hand in line with its equip area. It is called every frame, so the two early returns
// keep a hand that is already right from being rebuilt.
void Inventory::SyncHand(EquipmentController& controller) {
  const EquipArea* area = controller.equipArea.Get();
  ItemDefinition* wanted = area != nullptr ? area->EquippedItem() : nullptr;
  // A held item whose object has gone missing fails this test and gets a new weapon, unless it has
  // no weapon at all.
  if (wanted != nullptr && wanted == controller.heldItem.Get() && (controller.heldObject || !wanted->weapon)) {
    return; // holds it already (or it has nothing to hold)
  }
  if (wanted == nullptr && !controller.heldObject && !controller.heldItem) {
    return; // empty and nothing to hold
  }
  // Runs while heldItem still names the old item, since the ammo is saved under that item's id.
  Release(controller);
  controller.heldItem = wanted;
  if (wanted == nullptr || !wanted->weapon) {
    return;
  }
  // Handler -1 picks the default mount and handler 0 the first custom one; a handler past the end
  // of the list throws.
  engine::GameObject* mount = wanted->handler >= 0
                                  ? controller.customHandlers.at(static_cast<std::size_t>(wanted->handler)).Get()
                                  : controller.defaultHandler.Get();
  if (mount == nullptr) {
    mount = &Soldier();
  }
  engine::GameObject& weapon = engine::Instantiate(*wanted->weapon, mount);
  weapon.name = wanted->Name();
  // A newly equipped weapon comes up drawn, even if the previous one was hidden.
  weapon.SetActive(true);
  controller.heldObject = &weapon;
  if (ShooterWeapon* gun = GunOf(&weapon)) {
    gun->itemId = wanted->id;
    gun->ammoManager = Pouch();
    if (const InventoryItem* carried = FindItem(wanted->id)) {
      // A negative count means none was saved, so the gun keeps the ammo its template gives it; a
      // saved 0 is restored as an empty clip.
      if (carried->ammoInClip >= 0) {
        gun->ammoInClip = carried->ammoInClip;
      }
      if (carried->reserveAmmo >= 0) {
        gun->reserveAmmo = carried->reserveAmmo;
      }
    }
  }
}

} // namespace kit
