#pragma once

#include "platform/engine/PrefStore.h"

#include <memory>

namespace testsupport {

// A fresh preference store in memory, installed as the game's store while it lives.
class TestPrefs {
public:
  TestPrefs();
  ~TestPrefs();
  TestPrefs(const TestPrefs&) = delete;
  TestPrefs& operator=(const TestPrefs&) = delete;

  engine::PrefStore& operator*() const { return *store; }
  engine::PrefStore* operator->() const { return store.get(); }

private:
  std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
};

} // namespace testsupport
