/*
 * Applies one playback operation to a group of tweens and returns the size of that group. A public
 * call first builds its list, from one object's components, from a search below a root, or from
 * that search narrowed by id, and hands it to a shared helper together with a pointer to the Tween
 * method to run. The list is complete before the first operation runs, so a tween added by a
 * handler along the way is not reached. No state is kept between calls.
 */
#include "platform/engine/tween/Tweens.h"

#include "platform/engine/tween/Tween.h"

namespace engine {
namespace {

// Runs `operation` on each tween in turn. A tween destroyed by an earlier one's
// completion handler is passed over.
std::size_t Each(const std::vector<Tween*>& tweens, void (Tween::*operation)()) {
  // An operation can run handlers that destroy tweens further down the list, and raw pointers to
  // them would dangle. All are held as Refs before the first operation, and each is looked up
  // again just before its turn.
  std::vector<Ref<Tween>> held(tweens.begin(), tweens.end());
  for (const Ref<Tween>& tween : held) {
    if (Tween* t = tween.Get()) {
      (t->*operation)();
    }
  }
  // Counts the tweens gathered, not the operations run: if three are found and the first one's
  // handler destroys the third, the result is still 3.
  return held.size();
}

} // namespace

std::vector<Tween*> Tweens::On(const GameObject& object) {
  return object.GetComponents<Tween>();
}

std::vector<Tween*> Tweens::Under(const GameObject& root, Search search) {
  return root.GetComponentsInChildren<Tween>(search);
}

std::vector<Tween*> Tweens::WithId(const GameObject& root, std::string_view id, Search search) {
  std::vector<Tween*> found;
  // Ids need not be unique: each tween whose id compares equal is kept, in the order of the
  // search.
  for (Tween* t : Under(root, search)) {
    if (t->id == id) {
      found.push_back(t);
    }
  }
  return found;
}

std::size_t Tweens::PlayAll(const GameObject& object) {
  return Each(On(object), &Tween::Play);
}
std::size_t Tweens::PauseAll(const GameObject& object) {
  return Each(On(object), &Tween::Pause);
}
std::size_t Tweens::RewindAll(const GameObject& object) {
  return Each(On(object), &Tween::Rewind);
}
std::size_t Tweens::RestartAll(const GameObject& object) {
  return Each(On(object), &Tween::Restart);
}
std::size_t Tweens::CompleteAll(const GameObject& object) {
  return Each(On(object), &Tween::Complete);
}

std::size_t Tweens::PlayAllUnder(const GameObject& root, Search search) {
  return Each(Under(root, search), &Tween::Play);
}
std::size_t Tweens::PauseAllUnder(const GameObject& root, Search search) {
  return Each(Under(root, search), &Tween::Pause);
}
std::size_t Tweens::RewindAllUnder(const GameObject& root, Search search) {
  return Each(Under(root, search), &Tween::Rewind);
}
std::size_t Tweens::RestartAllUnder(const GameObject& root, Search search) {
  return Each(Under(root, search), &Tween::Restart);
}
std::size_t Tweens::CompleteAllUnder(const GameObject& root, Search search) {
  return Each(Under(root, search), &Tween::Complete);
}

std::size_t Tweens::PlayById(const GameObject& root, std::string_view id, Search search) {
  return Each(WithId(root, id, search), &Tween::Play);
}
std::size_t Tweens::PauseById(const GameObject& root, std::string_view id, Search search) {
  return Each(WithId(root, id, search), &Tween::Pause);
}
std::size_t Tweens::RewindById(const GameObject& root, std::string_view id, Search search) {
  return Each(WithId(root, id, search), &Tween::Rewind);
}
std::size_t Tweens::RestartById(const GameObject& root, std::string_view id, Search search) {
  return Each(WithId(root, id, search), &Tween::Restart);
}
std::size_t Tweens::CompleteById(const GameObject& root, std::string_view id, Search search) {
  return Each(WithId(root, id, search), &Tween::Complete);
}

} // namespace engine
