/*
 * Late in each frame one weapon pointer is fetched through the soldier's shooter manager, and the
 * label, picture and reload bar are all set from it. Each widget is skipped when its reference is
 * empty. A missing soldier, manager or weapon all end as a null pointer, which blanks the text and
 * hides the other two. Only the soldier reference is kept between frames.
 */
#include "game/player/AmmoCounter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"

namespace game {

void AmmoCounter::Describe(engine::TypeDescription<AmmoCounter>& d) {
  d.Field("label", &AmmoCounter::label);
  d.Field("soldierTag", &AmmoCounter::soldierTag);
  d.Field("icon", &AmmoCounter::icon);
  d.Field("icons", &AmmoCounter::icons);
  d.Field("reloadBar", &AmmoCounter::reloadBar);
}
REGISTER_COMPONENT(AmmoCounter);

// The order of the tests decides the text: a running reload wins over the rest, and running out is
// asked before the empty clip, so RELOAD appears only while a reload is possible.
std::string AmmoCounter::Label(const kit::ShooterWeapon* weapon) {
  if (weapon == nullptr) {
    return "";
  }
  if (weapon->IsReloading()) {
    return "RELOADING";
  }
  if (weapon->IsOutOfAmmo()) {
    return "EMPTY";
  }
  if (!weapon->HasAmmo()) {
    return "RELOAD";
  }
  if (weapon->infiniteAmmo) {
    return std::to_string(weapon->ammoInClip);
  }
  return std::to_string(weapon->ammoInClip) + " / " + std::to_string(weapon->ReserveAmmo());
}

const engine::Asset<engine::Texture>* AmmoCounter::IconFor(const std::vector<engine::Asset<engine::Texture>>& icons,
                                                           const std::string& gunName) {
  const engine::Asset<engine::Texture>* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& picture : icons) {
    std::string name = picture.Path();
    // "guns/AK5.png" becomes "AK5"; without a slash, npos + 1 wraps to 0 and the whole path is
    // kept.
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    // With pictures "AK" and "AK47", a gun named "AK47_Gold" gets "AK47"; on equal lengths the
    // earlier picture stays.
    if (!name.empty() && name.size() > bestLength && gunName.find(name) != std::string::npos) {
      best = &picture;
      bestLength = name.size();
    }
  }
  // Points into the caller's vector, so it is valid only while that vector is unchanged.
  return best;
}

void AmmoCounter::OnLateUpdate() {
  // The tag search repeats only while the soldier is gone or inactive, which lets a replacement
  // take over.
  if (!soldier || !soldier->ActiveInHierarchy()) {
    soldier = engine::FindWithTag(soldierTag);
  }
  const kit::ShooterManager* manager = soldier ? soldier->GetComponent<kit::ShooterManager>() : nullptr;
  const kit::ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  if (engine::Text* text = label.Get()) {
    text->SetText(Label(weapon));
  }
  if (engine::RawImage* picture = icon.Get()) {
    const engine::Asset<engine::Texture>* found = weapon != nullptr ? IconFor(icons, weapon->Owner().name) : nullptr;
    if (found != nullptr) {
      picture->texture = *found;
    }
    picture->Owner().SetActive(found != nullptr);
  }
  if (engine::Image* bar = reloadBar.Get()) {
    const bool reloading = weapon != nullptr && weapon->IsReloading();
    bar->fillAmount = reloading ? weapon->ReloadProgress() : 0.0f;
    bar->Owner().SetActive(reloading);
  }
}

} // namespace game
