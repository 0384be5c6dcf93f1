/*
 * Supplies the parts of the mission that the first base tells differently. LevelFlow asks for them
 * through its virtual operations, and the dialogue tables have static storage, so the spans
 * returned over them stay valid for as long as a routine speaks from them.
 */
#include "game/levels/Level_1.h"

#include "game/levels/LevelFlowDescription.h"
#include "game/mission/GameManager.h"

#include <array>

namespace game {
namespace {

constexpr std::array kIntro{
    VoiceLine{Speaker::Seeker, 0, 0, 0.5f, 0.2f},
    VoiceLine{Speaker::Operator, 0, 0, 0.0f, 0.1f},
    VoiceLine{Speaker::Operator, 1, 1, 0.0f, 0.2f},
    VoiceLine{Speaker::Seeker, 1, 1, 0.0f, 0.1f},
};
// Operator lines 2 and 3 are not spoken at the first base.
constexpr std::array kBaseCleared{
    VoiceLine{Speaker::Seeker, 3, 3, 0.5f, 0.2f},
    VoiceLine{Speaker::Operator, 4, 4, 0.1f, 0.1f},
    VoiceLine{Speaker::Seeker, 4, 4, 0.1f, 0.2f},
};

} // namespace

void Level_1::Describe(engine::TypeDescription<Level_1>& d) {
  DescribeCommonFields(d);
  DescribeOperations(d);
}
REGISTER_COMPONENT(Level_1);

// Instance is set first, so whatever the base class's creation step reaches can already find this
// script.
void Level_1::OnCreate() {
  Instance = this;
  LevelFlow::OnCreate();
}

void Level_1::BeforeCheckpointRestart() {
  Mission().GetGunsSelectedFromMain();
}

VoiceLines Level_1::IntroLines() const {
  return kIntro;
}

VoiceLines Level_1::BaseClearedLines() const {
  return kBaseCleared;
}

} // namespace game
