#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <utility>

namespace engine {

REGISTER_ENGINE_SERVICE(Input, service_order::kInput);

Input& Input::Current() {
  return Engine::Current().Service<Input>();
}

void Input::Queue(Event e) {
  if (listener != nullptr) {
    static constexpr InputFeed::Kind kKinds[] = {InputFeed::PointerDown, InputFeed::PointerMove, InputFeed::PointerUp,
                                                 InputFeed::KeyDown,     InputFeed::KeyUp,       InputFeed::Text};
    InputFeed feed;
    feed.kind = kKinds[e.kind];
    feed.id = e.id;
    feed.position = e.position;
    feed.device = e.device;
    feed.name = e.text;
    listener->Fed(feed);
  }
  queue.push_back(std::move(e));
}

void Input::PressPointer(int id, glm::vec2 position, PointerDevice device) {
  Queue({Event::PointerDown, id, position, {}, device});
}
void Input::MovePointer(int id, glm::vec2 position) {
  Queue({Event::PointerMove, id, position, {}});
}
void Input::ReleasePointer(int id, glm::vec2 position) {
  Queue({Event::PointerUp, id, position, {}});
}
void Input::PressKey(std::string_view key) {
  Queue({Event::KeyDown, 0, {}, std::string(key)});
}
void Input::ReleaseKey(std::string_view key) {
  Queue({Event::KeyUp, 0, {}, std::string(key)});
}
void Input::TypeText(std::string_view text) {
  Queue({Event::Text, 0, {}, std::string(text)});
}

void Input::CaptureKeys() {
  capturing = true;
  captured.clear();
}

std::vector<std::string> Input::TakeCaptured() {
  if (capturing) {
    return {};
  }
  return std::exchange(captured, {});
}

const Touch* Input::FindTouch(int id) const {
  for (const Touch& t : touches) {
    if (t.id == id) {
      return &t;
    }
  }
  return nullptr;
}

bool Input::Apply(const Event& e) {
  Touch* touch = nullptr;
  for (Touch& t : touches) {
    if (t.id == e.id) {
      touch = &t;
    }
  }
  switch (e.kind) {
  case Event::PointerDown:
    if (touch != nullptr && touch->phase == TouchPhase::Ended) {
      return false; // that finger lifted this frame: it comes down again next frame
    }
    if (touch == nullptr) {
      touches.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began, e.device});
    }
    return true;
  case Event::PointerMove:
    if (touch != nullptr) {
      touch->delta += e.position - touch->position;
      touch->position = e.position;
      if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
      }
    }
    return true;
  case Event::PointerUp:
    if (touch != nullptr && touch->phase == TouchPhase::Began) {
      return false; // it touched down this frame: it lifts next frame
    }
    if (touch != nullptr) {
      touch->delta += e.position - touch->position;
      touch->position = e.position;
      touch->phase = TouchPhase::Ended;
    }
    return true;
  case Event::KeyDown:
    if (up.count(e.text) != 0) {
      return false;
    }
    if (capturing && held.count(e.text) == 0) {
      if (std::find(captured.begin(), captured.end(), e.text) == captured.end()) {
        captured.push_back(e.text);
      }
      swallowed.insert(e.text);
      return true;
    }
    if (held.insert(e.text).second) {
      down.insert(e.text);
    }
    return true;
  case Event::KeyUp:
    if (down.count(e.text) != 0) {
      return false;
    }
    if (swallowed.erase(e.text) != 0) {
      return true;
    }
    if (held.erase(e.text) != 0) {
      up.insert(e.text);
    }
    return true;
  case Event::Text:
    if (!capturing) {
      typed += e.text; // a key taken by a capture types nothing
    }
    return true;
  }
  return true;
}

void Input::OnInput() {
  // Fingers lifted last frame are gone; the others stand still unless they move.
  std::erase_if(touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = glm::vec2(0.0f);
  }
  down.clear();
  up.clear();
  typed.clear();
  // A press and its release in one batch are seen on two frames: an event that would
  // undo what this frame already saw waits for the next, and so do the later events of
  // the same finger or key, so that each keeps its order. The others go on in this
  // frame. Typed text keeps its place among the keys: it waits behind a waiting key,
  // and a key behind waiting text.
  std::set<std::string> waitingKeys;
  std::set<int> waitingFingers;
  bool textWaits = false;
  std::vector<Event> later;
  for (Event& e : queue) {
    bool waits = false;
    switch (e.kind) {
    case Event::PointerDown:
    case Event::PointerMove:
    case Event::PointerUp:
      waits = waitingFingers.count(e.id) != 0 || !Apply(e);
      if (waits) {
        waitingFingers.insert(e.id);
      }
      break;
    case Event::KeyDown:
    case Event::KeyUp:
      waits = textWaits || waitingKeys.count(e.text) != 0 || !Apply(e);
      if (waits) {
        waitingKeys.insert(e.text);
      }
      break;
    case Event::Text:
      waits = textWaits || !waitingKeys.empty() || !Apply(e);
      textWaits = textWaits || waits;
      break;
    }
    if (waits) {
      later.push_back(std::move(e));
    }
  }
  queue = std::move(later);
  if (capturing && !captured.empty()) {
    capturing = false;
  }
}

} // namespace engine
