/*
 * Turns changes in the game's state into messages by comparing each frame with what was remembered
 * from the frame before. `OnStart` copies the timings into the queue and records the starting
 * state, so that only later changes are announced. Each late update runs the three watchers,
 * advances the queue and then writes its current text and alpha to the label. Messages from `Show`
 * go through the same queue and follow the same rules on duplicates and overflow.
 */
#include "game/player/HudMessages.h"

#include "game/player/HitMarker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"

#include <algorithm>
#include <cctype>

namespace game {

void HudMessages::Describe(engine::TypeDescription<HudMessages>& d) {
  d.Field("label", &HudMessages::label);
  d.Field("hitMarker", &HudMessages::hitMarker);
  d.Field("objectives", &HudMessages::objectives);
  d.Field("soldierTag", &HudMessages::soldierTag);
  d.Field("reloadText", &HudMessages::reloadText);
  d.Field("killText", &HudMessages::killText);
  d.Field("objectiveText", &HudMessages::objectiveText);
  d.Field("objectiveDoneText", &HudMessages::objectiveDoneText);
  d.Field("showTime", &HudMessages::showTime, engine::FieldRange::Above(0));
  d.Field("minTime", &HudMessages::minTime, engine::FieldRange::AtLeast(0));
  d.Field("fadeTime", &HudMessages::fadeTime, engine::FieldRange::AtLeast(0));
  d.Operation("Show", &HudMessages::Show);
}
REGISTER_COMPONENT(HudMessages);

void HudMessages::Show(std::string text) {
  queue.Push(text);
}

void HudMessages::OnStart() {
  queue.showTime = showTime;
  // Keeps a crowded queue from holding a message longer than an empty one would.
  queue.minTime = std::min(minTime, showTime);
  queue.fadeTime = fadeTime;
  if (engine::Text* text = label.Get()) {
    // Remembered before the late update starts overwriting it; each fade is scaled from this value
    // and not from the last one drawn.
    labelAlpha = text->color.a;
    text->SetText("");
  }
  objectivesSeen.assign(objectives.size(), ObjectiveSeen{});
  // What is up at the start is no news.
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    if (const engine::GameObject* entry = objectives[i].Get()) {
      const engine::GameObject* mark = entry->FindByPath("Tick/Mark");
      objectivesSeen[i] = {entry->ActiveSelf(), mark != nullptr && mark->ActiveSelf()};
    }
  }
  if (const HitMarker* marker = hitMarker.Get()) {
    // Kills already counted by the marker are not announced.
    killsSeen = marker->KillsShown();
  }
}

void HudMessages::WatchWeapon() {
  if (!soldier || !soldier->ActiveInHierarchy()) {
    soldier = engine::FindWithTag(soldierTag);
  }
  const kit::ShooterManager* manager = soldier ? soldier->GetComponent<kit::ShooterManager>() : nullptr;
  const kit::ShooterWeapon* gun = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  // A change of gun is handled apart from reloads: the new gun's reload state is only recorded, so
  // one that arrives already reloading is not announced.
  if (gun != weapon) {
    if (gun != nullptr && weaponSeen) {
      std::string name = gun->Owner().name;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      queue.Push(name);
    }
    // Stays true once any gun was seen. The first gun is silent, but one drawn again after an
    // empty hand has its name shown.
    weaponSeen = weaponSeen || gun != nullptr;
    weapon = gun;
    reloading = gun != nullptr && gun->IsReloading();
    return;
  }
  const bool now = gun != nullptr && gun->IsReloading();
  // Only the step from not reloading to reloading counts, so one reload gives one message.
  if (now && !reloading) {
    queue.Push(reloadText);
  }
  reloading = now;
}

void HudMessages::WatchKills() {
  const HitMarker* marker = hitMarker.Get();
  if (marker == nullptr) {
    return;
  }
  // Pushes once for each kill missed, but the queue merges equal texts: two kills in one frame
  // show a single message with its time restarted.
  for (; killsSeen < marker->KillsShown(); ++killsSeen) {
    queue.Push(killText);
  }
}

void HudMessages::WatchObjectives() {
  // Bounded by both lists, as the remembered states were sized at the start and `objectives` could
  // change length later.
  for (std::size_t i = 0; i < objectives.size() && i < objectivesSeen.size(); ++i) {
    const engine::GameObject* entry = objectives[i].Get();
    if (entry == nullptr) {
      continue;
    }
    ObjectiveSeen& seen = objectivesSeen[i];
    const bool shown = entry->ActiveSelf();
    const engine::GameObject* mark = entry->FindByPath("Tick/Mark");
    const bool done = mark != nullptr && mark->ActiveSelf();
    if (shown && !seen.shown) {
      // A counter ("0 / 12") says nothing yet; words do.
      const auto* words = entry->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
      // The character is taken as unsigned because `isalpha` is undefined for negative values,
      // which bytes outside ASCII can be.
      const bool hasWords = words != nullptr && std::any_of(words->text.begin(), words->text.end(),
                                                            [](unsigned char c) { return std::isalpha(c) != 0; });
      queue.Push(hasWords ? objectiveText + ": " + words->text : objectiveText);
    }
    if (done && !seen.done) {
      queue.Push(objectiveDoneText);
    }
    // Stores the present state, not just what was announced, so an entry hidden and shown again is
    // announced anew.
    seen = {shown, done};
  }
}

void HudMessages::OnLateUpdate() {
  WatchWeapon();
  WatchKills();
  WatchObjectives();
  queue.Advance(static_cast<float>(engine::Time::DeltaTime()));
  if (engine::Text* text = label.Get()) {
    text->SetText(queue.Current());
    text->color.a = labelAlpha * queue.Alpha();
  }
}

} // namespace game
