/*
 * Carries out the press of a gun button: it saves the gun's name, has the menu change guns, moves
 * the selection frame to this button and schedules the camouflage paint. The saved name matters
 * again at that later step, when CamosControl reads it to test the gun's lock.
 */
#include "game/frontend/GunType.h"

#include "game/data/PrefKeys.h"
#include "game/frontend/CamosControl.h"
#include "game/frontend/MenuLookups.h"
#include "game/frontend/UI_Controller.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"

namespace game {
namespace {

// The camouflage of a newly chosen gun is painted this long after the press.
constexpr double kCamoDelay = 1.0;

// The tweens of the images on or below a selection frame.
std::vector<engine::Tween*> FrameTweens(const engine::GameObject& frame) {
  // Inactive images are searched too, since the frames of unselected buttons are hidden; one image
  // may carry several tweens.
  std::vector<engine::Tween*> tweens;
  for (engine::Image* image : frame.GetComponentsInChildren<engine::Image>(engine::Search::IncludeInactive)) {
    for (engine::Tween* tween : image->Owner().GetComponents<engine::Tween>()) {
      tweens.push_back(tween);
    }
  }
  return tweens;
}

// Returns the tween's object to its local origin, so a frame stopped in mid-move keeps no offset,
// and leaves starting it to the caller.
void Settle(engine::Tween& tween, bool on) {
  tween.Owner().transform.SetLocalPosition(glm::vec3(0.0f));
  tween.autoPlay = false;
  tween.autoKill = false;
  tween.SetEnabled(on);
}

} // namespace

void GunType::Describe(engine::TypeDescription<GunType>& d) {
  d.Operation("ChangeGun", &GunType::ChangeGun);
  d.Operation("ChangeCamo", &GunType::ChangeCamo);
}
REGISTER_COMPONENT(GunType);

void GunType::OnStart() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { ChangeGun(); });
  }
}

void GunType::ChangeGun() {
  UI_Controller& menu = UI_Controller::Instance.Require();
  const std::string g = Owner().name;
  SetString(engine::Prefs(), keys::GunName, g);
  for (const auto& scope : menu.gunScopes) {
    scope.Require().SetActive(false);
  }
  const bool unlocked = menu::Unlocked(LockKey(g));
  menu.equipButton.Require().SetActive(unlocked);
  Owner().Child(1).SetActive(!unlocked);
  menu.ChangeGun();

  // Clears every frame in the row, this button's included, before the chosen one is lit below; in
  // the reverse order the new selection would be hidden as well.
  if (engine::GameObject* row = Owner().Parent()) {
    for (engine::RawImage* frame : row->GetComponentsInChildren<engine::RawImage>(engine::Search::IncludeInactive)) {
      frame->Owner().SetActive(false);
      for (engine::Tween* tween : FrameTweens(frame->Owner())) {
        Settle(*tween, false);
      }
    }
  }
  if (engine::RawImage* frame = menu::FirstRawImage(Owner())) {
    frame->Owner().SetActive(true);
    for (engine::Tween* tween : FrameTweens(frame->Owner())) {
      Settle(*tween, true);
      tween->Rewind();
      tween->Play();
    }
  }
  // Refers to ChangeCamo by the name that Describe registers, so the two strings have to stay the
  // same.
  CallLater("ChangeCamo", kCamoDelay);
}

void GunType::ChangeCamo() {
  if (auto* camo = engine::FindObjectOfType<CamosControl>()) {
    camo->ChangeCamos();
  }
}

} // namespace game
