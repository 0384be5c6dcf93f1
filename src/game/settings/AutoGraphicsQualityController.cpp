/*
 * Maps the system memory to a quality level through a descending table and hands the result to the
 * renderer. OnCreate reads the memory and ChoiceFor picks the row; the graphics memory is logged
 * but has no say in the choice.
 */
#include "game/settings/AutoGraphicsQualityController.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/device/SystemInfo.h"

#include <array>
#include <string>

namespace game {
namespace {

struct Threshold {
  int fromMB;
  AutoGraphicsQualityController::Choice choice;
};

// From the most memory down: the first row whose threshold the device reaches.
constexpr std::array<Threshold, 5> kThresholds = {{
    {3600, {5, true}},
    {2700, {4, true}},
    {1800, {3, true}},
    {1500, {2, false}},
    {1200, {1, false}},
}};

} // namespace

void AutoGraphicsQualityController::Describe(engine::TypeDescription<AutoGraphicsQualityController>&) {}
REGISTER_COMPONENT(AutoGraphicsQualityController);

AutoGraphicsQualityController::Choice AutoGraphicsQualityController::ChoiceFor(int systemMemoryMB) {
  for (const Threshold& row : kThresholds) {
    // The order of the rows matters, since the first match wins: 2048 MB misses 3600 and 2700 and
    // takes the 1800 row, level 3. With the rows reversed it would stop at 1200 and get level 1.
    if (systemMemoryMB >= row.fromMB) {
      return row.choice;
    }
  }
  return {0, false};
}

void AutoGraphicsQualityController::OnCreate() {
  engine::Log::Info("graphics memory " + std::to_string(engine::SystemInfo::GraphicsMemorySize()) + " MB");
  const int memory = engine::SystemInfo::SystemMemorySize();
  engine::Log::Info("system memory " + std::to_string(memory) + " MB");
  const Choice choice = ChoiceFor(memory);
  engine::QualitySettings::SetQualityLevel(choice.level, choice.applyExpensiveChanges);
}

} // namespace game
