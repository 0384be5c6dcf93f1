/*
 * Keeps one current message and a line of waiting ones, with an empty `current` meaning that
 * nothing shows. `Push` fills or refreshes them, and `Advance` ages the current message and brings
 * up the next, at most one change per call.
 */
#include "game/player/HudMessageQueue.h"

#include <algorithm>

namespace game {

void HudMessageQueue::Push(const std::string& text) {
  if (text.empty()) {
    return;
  }
  if (text == current) {
    age = 0.0f;
    return;
  }
  if (std::find(waiting.begin(), waiting.end(), text) != waiting.end()) {
    return;
  }
  if (current.empty()) {
    current = text;
    age = 0.0f;
    return;
  }
  // Without this check a capacity of 0 would go on to pop from an empty deque.
  if (capacity == 0) {
    return;
  }
  if (waiting.size() >= capacity) {
    waiting.pop_front();
  }
  waiting.push_back(text);
}

void HudMessageQueue::Advance(float seconds) {
  if (current.empty()) {
    return;
  }
  age += std::max(0.0f, seconds);
  // The limit depends on whether others wait: a message shown for 1.0 of its 1.6 seconds ends at
  // the next call once another is queued, as 0.7 then applies.
  if (age < End()) {
    return;
  }
  if (waiting.empty()) {
    current.clear();
  } else {
    current = waiting.front();
    waiting.pop_front();
  }
  age = 0.0f;
}

void HudMessageQueue::Clear() {
  current.clear();
  waiting.clear();
  age = 0.0f;
}

float HudMessageQueue::Alpha() const {
  if (current.empty()) {
    return 0.0f;
  }
  if (fadeTime <= 0.0f) {
    return 1.0f;
  }
  return std::clamp((End() - age) / fadeTime, 0.0f, 1.0f);
}

} // namespace game
