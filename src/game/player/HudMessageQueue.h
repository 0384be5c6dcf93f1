#pragma once

#include <deque>
#include <string>

namespace game {

// The short messages of the play screen ("RELOADING", "+1 KILL", an objective met), one
// at a time in the order they came. A message shows for `showTime` seconds and fades
// out over its last `fadeTime`; while others wait it gives way after `minTime`, so a
// burst of news passes quickly without losing any. The same message again while it
// shows starts its time anew; one already waiting is not queued twice. At most
// `capacity` wait: when more come, the oldest waiting one is dropped, as news that has
// gone stale.
class HudMessageQueue {
public:
  float showTime = 1.6f;
  float minTime = 0.7f;
  float fadeTime = 0.3f;
  std::size_t capacity = 4;

  void Push(const std::string& text);
  // Moves the messages on by `seconds`.
  void Advance(float seconds);
  void Clear();

  // The message showing ("" when none) and its alpha, 0 to 1.
  const std::string& Current() const { return current; }
  float Alpha() const;
  std::size_t Waiting() const { return waiting.size(); }

private:
  float End() const { return waiting.empty() ? showTime : minTime; }

  std::string current;
  float age = 0.0f;
  std::deque<std::string> waiting;
};

} // namespace game
