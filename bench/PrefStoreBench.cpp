#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The store writes to a real file under $TMPDIR (or /tmp): point TMPDIR at the disk the
// game saves to for figures that mean something.

namespace {

using engine::PrefStore;
namespace fs = std::filesystem;

constexpr int KeyCount = 1000;

class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "commando-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path = pattern;
    }
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < KeyCount; ++i) {
    keys.push_back("progress/gun/" + std::to_string(i) + "/upgrades");
  }
  return keys;
}

// Every set changes the value, so every set is a committed write; timed by the wall clock,
// since the time spent waiting on the disk is the point.
void BM_DurableSetInt(benchmark::State& state) {
  TempDir dir;
  auto store = PrefStore::Open(dir.path / "prefs.sqlite3");
  if (!store->IsPersistent()) {
    state.SkipWithError("no database file");
    return;
  }
  const auto keys = Keys();
  std::int32_t n = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<std::size_t>(n) % keys.size()], n);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableSetInt)->UseRealTime();

void BM_DurableSetString(benchmark::State& state) {
  TempDir dir;
  auto store = PrefStore::Open(dir.path / "prefs.sqlite3");
  if (!store->IsPersistent()) {
    state.SkipWithError("no database file");
    return;
  }
  const auto keys = Keys();
  std::int32_t n = 0;
  std::string value;
  for (auto _ : state) {
    value = "soldier-" + std::to_string(n);
    store->SetString(keys[static_cast<std::size_t>(n) % keys.size()], value);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableSetString)->UseRealTime();

// The same value again: answered from memory, nothing written.
void BM_SetUnchanged(benchmark::State& state) {
  TempDir dir;
  auto store = PrefStore::Open(dir.path / "prefs.sqlite3");
  const auto keys = Keys();
  for (const auto& key : keys) {
    store->SetInt(key, 1);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    store->SetInt(keys[i++ % keys.size()], 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetUnchanged);

void BM_GetInt(benchmark::State& state) {
  TempDir dir;
  auto store = PrefStore::Open(dir.path / "prefs.sqlite3");
  const auto keys = Keys();
  for (int i = 0; i < KeyCount; ++i) {
    store->SetInt(keys[static_cast<std::size_t>(i)], i);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  TempDir dir;
  auto store = PrefStore::Open(dir.path / "prefs.sqlite3");
  const auto keys = Keys();
  for (const auto& key : keys) {
    store->SetString(key, "Ranger");
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetString(keys[i++ % keys.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString);

// Start-up: open a file holding a thousand keys and read it whole.
void BM_OpenThousandKeys(benchmark::State& state) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  {
    auto store = PrefStore::Open(file);
    const auto keys = Keys();
    for (int i = 0; i < KeyCount; ++i) {
      store->SetInt(keys[static_cast<std::size_t>(i)], i);
    }
  }
  for (auto _ : state) {
    auto store = PrefStore::Open(file);
    benchmark::DoNotOptimize(store.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenThousandKeys)->UseRealTime();

} // namespace
