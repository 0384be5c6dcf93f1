#pragma once

#include <string>

namespace kit {

class ShooterAI;

// A step the game adds to an enemy's behaviour: the behaviour runs it when the enemy
// becomes suspicious (the alert sound, a marker on the player's reticle...). The game
// writes a subclass and registers it by name (AiActionRegistry, REGISTER_AI_ACTION);
// scene data then lists it on an AI by that name:
//   { "type": "ShooterAI", "suspiciousActions": [ "PlaySFXs" ] }
// Each AI gets its own instance, so an action may keep state per enemy.
class AiAction {
public:
  virtual ~AiAction() = default;
  virtual void Run(ShooterAI& ai) = 0;

  // The name it was registered under (empty for one made directly by code).
  const std::string& Name() const { return name; }

private:
  friend class AiActionRegistry;
  std::string name;
};

} // namespace kit
