/*
 * Paints the active gun models of the loadout menu with a camouflage variant, then sets the lock
 * mark and the Equip button from the saved unlock keys. A press runs ChangeCamos, which takes the
 * variant from the object's name and tells the menu whether the gun can be equipped. The start-up
 * pass runs CheckCamos, which is handed the variant and saves the painted texture's name;
 * ChangeCamos compares against that saved name to recognise an equipped gun.
 */
#include "game/frontend/CamosControl.h"

#include "game/data/GunCatalogue.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/MenuLookups.h"
#include "game/frontend/UI_Controller.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"

#include <stdexcept>

namespace game {

void CamosControl::Describe(engine::TypeDescription<CamosControl>& d) {
  d.Field("camos", &CamosControl::camos);
  d.Operation("ChangeCamos", &CamosControl::ChangeCamos);
  d.Operation("CheckCamos", &CamosControl::CheckCamos);
}
REGISTER_COMPONENT(CamosControl);

// The check runs for every variant and ends on the first: a button that starts while
// an unlocked gun is on view leaves it painted (and saved) in variant 1.
void CamosControl::OnStart() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { ChangeCamos(); });
  }
  for (int variant : {1, 2, 3, 1}) {
    CheckCamos(variant);
  }
}

int CamosControl::Variant() const {
  // std::stoi throws when the name does not start with a number and ignores text after the digits,
  // so "2b" reads as 2.
  return std::stoi(Owner().name);
}

void CamosControl::Paint(engine::GameObject& model, int variant) const {
  // Variants count from 1, so variant 3 takes camos[2]; at() throws for a variant beyond the list,
  // and for 0, whose index wraps round to a huge value.
  menu::Paint(model, camos.at(static_cast<std::size_t>(variant - 1)));
}

void CamosControl::ChangeCamos() {
  UI_Controller& menu = UI_Controller::Instance.Require();
  const int k = Variant();
  engine::GameObject& lock = Owner().Child(0);
  engine::GameObject& equip = menu.equipButton.Require();
  for (const auto& model : menu.gunModels) {
    if (model.Get() == nullptr || !model->ActiveSelf()) {
      continue;
    }
    engine::GameObject& m = *model;
    // Painted before the lock tests, so a locked gun or variant still shows its look, and
    // ShownTextureName below reads the new texture.
    Paint(m, k);
    if (!menu::Unlocked(LockKey(GetString(engine::Prefs(), keys::GunName)))) {
      equip.SetActive(false);
      continue;
    }
    if (menu::Unlocked(VariantLockKey(m.name, k))) {
      menu.canEquiped = true;
      lock.SetActive(false);
      equip.SetActive(true);
      // Equipped takes both: this model is the saved selection, and its saved camouflage is the
      // texture just painted.
      const bool equipped = GetString(engine::Prefs(), GunCatalogue::SelectedGunKey(m.name)) == m.name &&
                            engine::Prefs().GetString(CamosKey(m.name)) == menu::ShownTextureName(m);
      menu.SetEquipLook(equip, equipped);
    } else {
      lock.SetActive(true);
      equip.SetActive(false);
      menu.canEquiped = false;
    }
  }
}

void CamosControl::CheckCamos(int whichCamo) {
  UI_Controller& menu = UI_Controller::Instance.Require();
  engine::GameObject& lock = Owner().Child(0);
  engine::GameObject& equip = menu.equipButton.Require();
  for (const auto& model : menu.gunModels) {
    if (model.Get() == nullptr || !model->ActiveSelf()) {
      continue;
    }
    engine::GameObject& m = *model;
    Paint(m, whichCamo);
    if (!menu::Unlocked(LockKey(GetString(engine::Prefs(), keys::GunName)))) {
      equip.SetActive(false);
      continue;
    }
    if (!menu::Unlocked(VariantLockKey(m.name, whichCamo))) {
      lock.SetActive(true);
      equip.SetActive(false);
      continue;
    }
    lock.SetActive(false);
    equip.SetActive(true);
    engine::Prefs().SetString(CamosKey(m.name), menu::ShownTextureName(m));
  }
}

} // namespace game
