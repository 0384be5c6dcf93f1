/*
 * Collects the level's enemies when the soldier starts, tunes them, and then lets an endless
 * routine switch enemies and grass by their distance from the soldier. The start-up fills two
 * lists: tuning and the volume pass walk `enemies`, the watch walks both. An entry of `enemies`
 * can go empty during play, so the watch and the volume pass test each one. The start-up calls
 * neither SetSFXVolume nor the AI switches.
 */
#include "game/enemies/PlayerObjectCountCheck.h"

#include "game/data/PrefKeys.h"
#include "game/enemies/CombatProfile.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <string>

namespace game {
namespace {

// The activation watch looks around once a second of game time, whatever the time scale.
constexpr double kWatchInterval = 1.0;

void SetVolume(engine::AudioSource* source, float volume) {
  if (source != nullptr) {
    source->volume = volume;
  }
}

// The first audio source on the gun's object or below it.
engine::AudioSource* GunSource(const kit::ShooterWeapon& gun) {
  return gun.Owner().GetComponentInChildren<engine::AudioSource>(engine::Search::IncludeInactive);
}

// Turns the pointer a scene call carries into the reference TurnOffAI takes; null throws before
// anything is switched.
engine::GameObject& Character(engine::GameObject* character) {
  if (character == nullptr) {
    throw engine::MissingReference("no character given to switch its AI");
  }
  return *character;
}

} // namespace

void PlayerObjectCountCheck::Describe(engine::TypeDescription<PlayerObjectCountCheck>& d) {
  d.Field("reactiveDistance", &PlayerObjectCountCheck::reactiveDistance);
  d.Field("reactiveDistance_ForGrass", &PlayerObjectCountCheck::reactiveDistance_ForGrass);
  d.Operation("SetDamageAreas", &PlayerObjectCountCheck::SetDamageAreas);
  d.Operation("CheckIfPlayerIsInRange", &PlayerObjectCountCheck::CheckIfPlayerIsInRange);
  d.Operation("SetSFXVolume", &PlayerObjectCountCheck::SetSFXVolume);
  d.Operation("TurnOnAI", &PlayerObjectCountCheck::TurnOnAIFromScene);
  d.Operation("TurnOffAI", &PlayerObjectCountCheck::TurnOffAIFromScene);
}
REGISTER_COMPONENT(PlayerObjectCountCheck);

// The mission sets `parent` while it builds the level, before the soldier's first
// frame. A base the tuning table does not cover ends this start-up inside
// SetDamageAreas: no watch then, and no grass list either.
void PlayerObjectCountCheck::OnStart() {
  // Without a parent the enemy list is left as it is and no watch starts, yet the grass is still
  // collected.
  if (parent) {
    enemies.clear();
    for (const auto& child : parent->Children()) {
      // Inactive agents count too: an enemy that the level starts switched off could otherwise
      // never be woken by the watch.
      for (nav::NavMeshAgent* agent :
           child->GetComponentsInChildren<nav::NavMeshAgent>(engine::Search::IncludeInactive)) {
        enemies.emplace_back(agent);
      }
    }
    SetDamageAreas();
    // Its first pass runs now, before the grass below is collected.
    StartRoutine(CheckIfPlayerIsInRange());
  }
  // The watch has already made its first pass over the list as it was before, so grass collected
  // here is first switched on the second pass, one interval later.
  grass_Trees.clear();
  for (engine::GameObject* grass : engine::FindObjectsWithTag("Grass")) {
    grass_Trees.emplace_back(grass);
  }
}

void PlayerObjectCountCheck::SetDamageAreas() {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    // Tested inside the loop, so a level without enemies needs no table.
    if (tuning == nullptr) {
      throw engine::MissingReference(Owner().Path() + " was given no tuning table for its enemies");
    }
    CombatProfile::ApplyNormal(*tuning, enemies[i]->Owner());
  }
}

engine::Routine PlayerObjectCountCheck::CheckIfPlayerIsInRange() {
  while (true) {
    const glm::vec3 player = Owner().transform.Position();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      if (nav::NavMeshAgent* agent = enemies[i].Get()) {
        engine::GameObject& enemy = agent->Owner();
        // With a radius of 50, an enemy at 50 is on and one at 50.5 is off. Its distance is still
        // measured while it is off, which is how it comes back.
        enemy.SetActive(glm::distance(player, enemy.transform.Position()) <= reactiveDistance);
      }
    }
    for (std::size_t i = 0; i < grass_Trees.size(); ++i) {
      engine::GameObject* grass = grass_Trees[i].Get();
      if (grass == nullptr) {
        throw engine::MissingReference("grass object " + std::to_string(i) + " of the watch has been destroyed");
      }
      grass->SetActive(glm::distance(player, grass->transform.Position()) <= reactiveDistance_ForGrass);
    }
    co_await engine::WaitSeconds(kWatchInterval);
  }
}

void PlayerObjectCountCheck::SetSFXVolume() {
  const engine::PrefStore& prefs = engine::Prefs();
  // A stored volume of 70 gives 0.7 when the SFXSound setting is 1; any other value of that
  // setting gives 0, whatever the volume.
  const float volume =
      GetInt(prefs, keys::SFXSound) == 1 ? static_cast<float>(GetInt(prefs, keys::SFXVolume)) / 100.0f : 0.0f;

  // Every gun the soldier carries, put away or not. Its shot sound is required.
  for (kit::ShooterWeapon* gun : Owner().GetComponentsInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive)) {
    SetVolume(GunSource(*gun), volume);
    SetVolume(gun->reloadAudio.Get(), volume);
    SetVolume(gun->projectileAudio.Get(), volume);
    gun->mainAudio->volume = volume;
  }

  for (std::size_t i = 0; i < enemies.size(); ++i) {
    nav::NavMeshAgent* agent = enemies[i].Get();
    if (agent == nullptr) {
      continue;
    }
    // An enemy beyond the radius has been switched off by the watch, so inactive objects are
    // searched to reach its gun as well.
    kit::ShooterWeapon* gun =
        agent->Owner().GetComponentInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive);
    if (gun == nullptr) {
      throw engine::MissingReference(agent->Owner().Path() + " has no gun");
    }
    SetVolume(GunSource(*gun), volume);
    SetVolume(gun->projectileAudio.Get(), volume);
  }
}

void PlayerObjectCountCheck::TurnOffAI(engine::GameObject& character, bool activeStatus) {
  nav::NavMeshAgent& agent = engine::Require<nav::NavMeshAgent>(character);
  kit::ShooterAI& ai = engine::Require<kit::ShooterAI>(character);
  // The behaviour starts only once the agent and the AI are enabled. Switching off takes the steps
  // in reverse, so the behaviour is stopped while the AI has not yet been disabled.
  if (activeStatus) {
    agent.SetEnabled(true);
    ai.SetEnabled(true);
    ai.StartBehaviour();
  } else {
    ai.StopBehaviour();
    ai.SetEnabled(false);
    agent.SetEnabled(false);
  }
}

void PlayerObjectCountCheck::TurnOnAIFromScene(engine::GameObject* character) {
  TurnOffAI(Character(character), true);
}

void PlayerObjectCountCheck::TurnOffAIFromScene(engine::GameObject* character) {
  TurnOffAI(Character(character), false);
}

} // namespace game
