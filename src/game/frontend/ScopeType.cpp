/*
 * Turns a press of the button on this object into a scope preview. The menu switches to scopes
 * first, then the selection frame moves to this button, then the model and the equip button
 * follow. The object's name ties these together: it finds the model and is compared with the
 * stored scope.
 */
#include "game/frontend/ScopeType.h"

#include "game/data/PrefKeys.h"
#include "game/frontend/MenuLookups.h"
#include "game/frontend/UI_Controller.h"
#include "platform/engine/ListLookup.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"

namespace game {

void ScopeType::Describe(engine::TypeDescription<ScopeType>& d) {
  d.Operation("ChangeGun", &ScopeType::ChangeGun);
}
REGISTER_COMPONENT(ScopeType);

void ScopeType::OnStart() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { ChangeGun(); });
  }
}

void ScopeType::ChangeGun() {
  UI_Controller& menu = UI_Controller::Instance.Require();
  menu.ChangeToScope();
  // The row is cleared before this button's own frame is shown, as the frame lies below that row
  // too.
  if (engine::GameObject* row = Owner().Parent()) {
    menu::HideRawImagesBelow(*row);
  }
  if (engine::RawImage* frame = menu::FirstRawImage(Owner())) {
    frame->Owner().SetActive(true);
  }
  if (engine::GameObject* model = engine::FindInListByNamePart(menu.gunScopes, Owner().name).Get()) {
    model->SetActive(true);
  }
  menu.SetEquipLook(menu.scopeEquipButton.Require(), GetString(engine::Prefs(), keys::Scope) == Owner().name);
}

} // namespace game
