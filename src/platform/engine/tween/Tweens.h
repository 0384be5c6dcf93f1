#pragma once

#include "platform/engine/GameObject.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Tween;

// What the game does to groups of tweens: those of one object, those of an object
// and everything under it (in hierarchy order: depth-first, parents first, each
// object's tweens in component order), or those with a given id. Each returns how
// many tweens it reached. Searches below an object skip inactive objects unless
// asked to include them.
class Tweens {
public:
  static std::vector<Tween*> On(const GameObject& object);
  static std::vector<Tween*> Under(const GameObject& root, Search search = Search::ActiveOnly);
  static std::vector<Tween*> WithId(const GameObject& root, std::string_view id, Search search = Search::ActiveOnly);

  static std::size_t PlayAll(const GameObject& object);
  static std::size_t PauseAll(const GameObject& object);
  static std::size_t RewindAll(const GameObject& object);
  static std::size_t RestartAll(const GameObject& object);
  static std::size_t CompleteAll(const GameObject& object);

  static std::size_t PlayAllUnder(const GameObject& root, Search search = Search::ActiveOnly);
  static std::size_t PauseAllUnder(const GameObject& root, Search search = Search::ActiveOnly);
  static std::size_t RewindAllUnder(const GameObject& root, Search search = Search::ActiveOnly);
  static std::size_t RestartAllUnder(const GameObject& root, Search search = Search::ActiveOnly);
  static std::size_t CompleteAllUnder(const GameObject& root, Search search = Search::ActiveOnly);

  static std::size_t PlayById(const GameObject& root, std::string_view id, Search search = Search::ActiveOnly);
  static std::size_t PauseById(const GameObject& root, std::string_view id, Search search = Search::ActiveOnly);
  static std::size_t RewindById(const GameObject& root, std::string_view id, Search search = Search::ActiveOnly);
  static std::size_t RestartById(const GameObject& root, std::string_view id, Search search = Search::ActiveOnly);
  static std::size_t CompleteById(const GameObject& root, std::string_view id, Search search = Search::ActiveOnly);
};

} // namespace engine
