/*
 * Drives the scope view from two inputs: the aim flag, copied each frame, and the weapon currently
 * in hand. OnStart launches ChangeAim, which waits for both to allow scoping, applies the zoom and
 * overlay, waits for the aim to end, undoes them and starts itself again. The camera and scope
 * set-up are changed through ShowScoped, the overlays through HideOverlays.
 */
#include "game/frontend/ScopeView.h"

#include "game/data/GunCatalogue.h"
#include "game/data/PrefKeys.h"
#include "game/kit/MissionHooks.h"
#include "game/player/ButtonController.h"
#include "platform/engine/ListLookup.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Camera.h"
#include "platform/kit/ShooterWeapon.h"

namespace game {
namespace {

// Without a scopable weapon at the start the normal camera comes back this much later.
constexpr double kTurnOnCamDelay = 0.25;

// The weapon in the soldier's hands, or nullptr.
const kit::ShooterWeapon* WeaponInHands() {
  MissionHooks* mission = MissionHooks::Current();
  // Each link may be absent, with no mission or no character yet; the result is then nullptr,
  // which canScoped reads as not scopable.
  engine::GameObject* character = mission != nullptr ? mission->PlayerCharacter() : nullptr;
  return character != nullptr ? character->GetComponentInChildren<kit::ShooterWeapon>() : nullptr;
}

} // namespace

void ScopeView::Describe(engine::TypeDescription<ScopeView>& d) {
  d.Field("normalCam", &ScopeView::normalCam);
  d.Field("scopeSetup", &ScopeView::scopeSetup);
  d.Field("zoomFOV", &ScopeView::zoomFOV);
  d.Field("normalFOV", &ScopeView::normalFOV);
  d.Field("scopeSprites", &ScopeView::scopeSprites);
  d.Field("sniperScopeSprite", &ScopeView::sniperScopeSprite);
  d.Operation("TurnOnCam", &ScopeView::TurnOnCam);
}
REGISTER_COMPONENT(ScopeView);

void ScopeView::OnCreate() {
  Instance = this;
}

void ScopeView::OnStart() {
  normalCam.Require().Owner().SetActive(false);
  if (!canScoped()) {
    // The delayed call goes by name, so this text has to match the operation listed in Describe.
    CallLater("TurnOnCam", kTurnOnCamDelay);
  }
  anim = normalCam->Owner().GetComponent<engine::Animator>();
  StartRoutine(ChangeAim());
}

void ScopeView::OnUpdate() {
  // With no button controller the state falls back to not aiming.
  isScopped = ButtonController::Instance && ButtonController::Instance->isAiming;
}

bool ScopeView::canScoped() const {
  const kit::ShooterWeapon* weapon = WeaponInHands();
  return weapon != nullptr && GunCatalogue::CanBeScoped(weapon->Owner().name);
}

void ScopeView::TurnOnCam() {
  normalCam.Require().Owner().SetActive(true);
  scopeSetup.Require().SetActive(false);
}

void ScopeView::HideOverlays() {
  sniperScopeSprite.Require().SetActive(false);
  for (const auto& overlay : scopeSprites) {
    overlay.Require().SetActive(false);
  }
}

// Only the field of view comes from the caller; the animator flag and the set-up follow isScopped.
// ChangeAim therefore calls this right after the matching wait: 15 degrees by default while it is
// true, 60 once it is false.
void ScopeView::ShowScoped(float fieldOfView) {
  if (anim) {
    anim->SetBool("scope", isScopped);
  }
  normalCam.Require().SetFieldOfView(fieldOfView);
  scopeSetup.Require().SetActive(isScopped);
}

engine::Routine ScopeView::ChangeAim() {
  auto scoping = [this] { return isScopped && canScoped(); };
  co_await engine::WaitUntil(scoping);
  HideOverlays();
  if (const kit::ShooterWeapon* weapon = WeaponInHands();
      weapon != nullptr && GunCatalogue::CanBeScoped(weapon->Owner().name)) {
    // The sniper overlay takes precedence over the equipped scope; if no overlay matches the
    // stored scope name, the view still zooms, without one.
    if (GunCatalogue::ShowsSniperOverlay(weapon->Owner().name)) {
      sniperScopeSprite->SetActive(true);
    } else if (engine::GameObject* overlay =
                   engine::FindInListByNamePart(scopeSprites, GetString(engine::Prefs(), keys::Scope)).Get()) {
      overlay->SetActive(true);
    }
    ShowScoped(zoomFOV);
    co_await engine::EndOfFrame();
  }
  engine::Log::Info("AimChanged");
  // Leaving needs a scopable weapon as well as a released aim, so with a pistol or empty hands the
  // routine keeps waiting here.
  auto leaving = [this] { return !isScopped && canScoped(); };
  co_await engine::WaitUntil(leaving);
  if (canScoped()) {
    ShowScoped(normalFOV);
    co_await engine::EndOfFrame();
  }
  engine::Log::Info("AimChanged");
  HideOverlays();
  // Each pass ends by starting the next, so one copy at a time is waiting on the aim state.
  StartRoutine(ChangeAim());
}

} // namespace game
