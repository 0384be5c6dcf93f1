#include "game/mission/MissionFeedback.h"

#include "game/data/PrefKeys.h"
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/mission/GameManager.h"
#include "game/player/ButtonController.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Require.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/fx/MapMarker.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// How long a direction marker stays on the reticle, in game seconds.
constexpr double kHitMarkerLife = 2.0;
// How often the objective counter looks at the enemies, x the time scale.
constexpr double kEnemyCountInterval = 1.0;

// A turn about the screen axis.
glm::quat ScreenTurn(float degrees) {
  return engine::Transform::FromEuler({0.0f, 0.0f, degrees});
}

// Where an object is on the screen: a UI object's pivot, in pixels from the
// bottom-left corner; any other object's world x and y.
glm::vec2 ScreenPoint(const engine::GameObject& object) {
  const auto placement = engine::UiLayout::Place(object);
  if (!placement) {
    return glm::vec2(object.transform.Position());
  }
  const engine::UiRect* rect = object.GetComponent<engine::UiRect>();
  const glm::vec2 pivot = rect != nullptr ? rect->Pivot() : glm::vec2(0.5f);
  const engine::ScreenRect& r = placement->rect;
  return r.Min() + pivot * glm::vec2(r.width, r.height);
}

// An empty entry is an enemy that has been destroyed.
int Destroyed(const std::vector<engine::Ref<nav::NavMeshAgent>>& enemies) {
  return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const auto& e) { return !e; }));
}

bool AnyLeft(const std::vector<engine::Ref<nav::NavMeshAgent>>& enemies) {
  return std::any_of(enemies.begin(), enemies.end(), [](const auto& e) { return static_cast<bool>(e); });
}

} // namespace

// Only one alert sounds at a time: an enemy that turns suspicious while another's alert
// still plays stays silent, but every alert puts a marker on the reticle.
void MissionFeedback::PlaySuspiciousSFX(engine::AudioSource& source) {
  // Fully placed in the world; its loudness falls off in a straight line with distance.
  source.spatialBlend = 1.0f;

  const float effects = static_cast<float>(GetInt(engine::Prefs(), keys::SFXVolume)) / 100.0f;
  bool anyPlaying = false;
  for (kit::ShooterAI* ai : mission.level->GetComponentsInChildren<kit::ShooterAI>()) {
    engine::AudioSource* alert = ai->AlertSource();
    if (alert == nullptr || alert == mission.gameplayMusic.Get()) {
      continue;
    }
    alert->volume = effects;
    anyPlaying = anyPlaying || alert->IsPlaying();
  }
  if (!anyPlaying) {
    const int pick = engine::Random::Game().Range(0, static_cast<int>(mission.suspiciousSFXs.size()));
    source.PlayOneShot(mission.suspiciousSFXs.at(static_cast<std::size_t>(pick)));
  }

  CreateHitMarkerObject(source.GetTransform().Position());
}

// The marker's angle is the enemy's bearing from the soldier's forward axis, clockwise
// seen from above; the marker turns the other way on the screen so that it points up
// for an enemy ahead, right for one on the right and down for one behind.
void MissionFeedback::CreateHitMarkerObject(const glm::vec3& enemyPos) {
  const glm::vec3 local = mission.character->transform.InverseTransformPoint(enemyPos);
  const float angle = std::atan2(local.x, local.z);

  engine::GameObject& marker = hurtImageCopies.Make(*mission.hurtImage, &*mission.aimImage);
  marker.transform.SetRotation(ScreenTurn(-angle * kDegreesPerRadian));
  marker.SetActive(true);
  engine::Destroy(&marker, kHitMarkerLife);
}

// The damage marker turns toward the attacker's picture on the minimap and flashes.
void MissionFeedback::PlayHurtImage(const engine::Ref<engine::GameObject>& target) {
  const fx::MapMarker& marker = engine::Require<fx::MapMarker>(*target, "minimap marker");
  const auto m = marker.ScreenPosition();
  if (!m) {
    throw engine::MissingReference("the minimap shows no marker image for " + target->Path());
  }
  engine::GameObject& image = *mission.hurtImage;
  const glm::vec2 h = ScreenPoint(image);
  image.transform.SetRotation(ScreenTurn(std::atan2(m->y - h.y, m->x - h.x) * kDegreesPerRadian));
  image.SetActive(true);

  engine::Tween* flash = image.GetComponentInChildren<engine::Tween>();
  if (flash == nullptr) {
    throw engine::MissingReference(image.Path() + " has no tween to flash the damage marker");
  }
  flash->Rewind();
  flash->Play();
}

// While the speaker is busy the hit sound comes one frame later, over what it plays.
engine::Routine MissionFeedback::PlayHitEffects() {
  if (mission.apnaPlayer->IsPlaying()) {
    co_await engine::NextFrame();
  }
  if (!mission.hitSFX.empty()) {
    const int pick = engine::Random::Game().Range(0, static_cast<int>(mission.hitSFX.size()));
    mission.apnaPlayer->PlayOneShot(mission.hitSFX.at(static_cast<std::size_t>(pick)));
  }
}

void MissionFeedback::Lock_UnlockTarget(bool locked) {
  mission.targetLock->sprite = locked ? mission.LockTarget : mission.unlockTarget;
}

// Objective line one counts the enemies destroyed out of all the soldier was given,
// once a second while any is left, and a last time when none is.
engine::Routine MissionFeedback::ShowRemaingEnemies() {
  const auto enemyList = [this]() -> const std::vector<engine::Ref<nav::NavMeshAgent>>* {
    if (!mission.character) {
      return nullptr;
    }
    return &engine::Require<PlayerObjectCountCheck>(*mission.character).enemies;
  };
  const auto show = [this](int destroyed, std::size_t total) {
    engine::Require<engine::Text>(mission.Task_1.at(0)->Child(1), "text label")
        .SetText(std::to_string(destroyed) + " / " + std::to_string(total));
  };

  if (enemyList() == nullptr) {
    throw engine::MissingReference("the enemy counter has no soldier to count for");
  }
  const std::size_t total = enemyList()->size();
  int destroyed = 0;
  while (enemyList() != nullptr && AnyLeft(*enemyList())) {
    destroyed = Destroyed(*enemyList());
    show(destroyed, total);
    co_await engine::WaitScaled(kEnemyCountInterval);
  }
  if (enemyList() != nullptr) {
    destroyed = Destroyed(*enemyList());
  }
  show(destroyed, total);
}

void MissionFeedback::TurnOffZoom() {
  ButtonController::Instance->isAiming = false;
}

float MissionFeedback::distanceToPlayer(const engine::GameObject& other) const {
  const glm::vec3 soldier = mission.character->transform.Position();
  const glm::vec3 there = other.transform.Position();
  return glm::distance(glm::vec2(soldier.x, soldier.z), glm::vec2(there.x, there.z));
}

// The saved kill count: every enemy of the level that is gone, written every five
// seconds while any is left. The last count is written when the mission ends.
engine::Routine MissionFeedback::KillCounter() {
  engine::PrefStore& prefs = engine::Prefs();
  SetInt(prefs, keys::Kills, 0);
  co_await engine::WaitScaled(1);

  mission.allEnemies.clear();
  for (nav::NavMeshAgent* agent :
       mission.level->GetComponentsInChildren<nav::NavMeshAgent>(engine::Search::IncludeInactive)) {
    mission.allEnemies.emplace_back(agent);
  }

  while (DestroyedEnemies() < static_cast<int>(mission.allEnemies.size())) {
    SetInt(prefs, keys::Kills, DestroyedEnemies());
    co_await engine::WaitScaled(5);
  }
}

int MissionFeedback::DestroyedEnemies() const {
  return Destroyed(mission.allEnemies);
}

void MissionFeedback::NoteDestroyedEnemies() {
  destroyedEnemiesSeen = DestroyedEnemies();
}

void MissionFeedback::SaveKills(bool sceneEnding) {
  SetInt(engine::Prefs(), keys::Kills, sceneEnding ? destroyedEnemiesSeen : DestroyedEnemies());
}

} // namespace game
