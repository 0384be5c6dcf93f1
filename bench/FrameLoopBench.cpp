// Cost of one frame of the loop: 10 000 objects with an updating component each, and
// 1 000 routines that wait (for game seconds, or for the next frame).
#include "platform/engine/Engine.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace engine;

// The load put on each object: OnUpdate gives every frame a small write per component, and Wait
// gives some of them a suspended routine as well.
class Spinner : public Component {
public:
  static void Describe(TypeDescription<Spinner>&) {}
  float angle = 0.0f;
  void OnUpdate() override { angle += static_cast<float>(Time::DeltaTime()); }
  // Loops without end, so the routine stays pending for the whole run. With everyFrame false, the
  // wait of 1e9 game seconds outlasts the benchmark, and only the cost of keeping it waiting is
  // measured.
  Routine Wait(bool everyFrame) {
    while (true) {
      if (everyFrame) {
        co_await NextFrame();
      } else {
        co_await WaitSeconds(1e9);
      }
      angle += 1.0f;
    }
  }
};
REGISTER_COMPONENT(Spinner);

void FrameLoop(benchmark::State& state, bool routinesEveryFrame) {
  EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  Engine engine(options);
  const auto objects = static_cast<int>(state.range(0));
  const auto routines = static_cast<int>(state.range(1));
  std::vector<Spinner*> spinners;
  for (int i = 0; i < objects; ++i) {
    // Groups of ten under one parent: a hierarchy, not a flat list.
    GameObject* parent = i % 10 == 0 ? nullptr : &spinners[static_cast<std::size_t>(i - i % 10)]->Owner();
    // Must stay in creation order, since the parent lookup indexes this list: object 23 goes under
    // spinners[20], itself a root.
    spinners.push_back(&CreateObject("Object", parent).AddComponent<Spinner>());
  }
  for (int i = 0; i < routines; ++i) {
    // The modulo wraps round when routines outnumber objects, so objects must not be zero.
    spinners[static_cast<std::size_t>(i % objects)]->StartRoutine(
        spinners[static_cast<std::size_t>(i % objects)]->Wait(routinesEveryFrame));
  }
  // One untimed frame keeps first-frame work out of the figures.
  engine.Step();
  for (auto _ : state) {
    engine.Step();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  FrameLoop(state, false);
}
void BM_FrameWithRoutinesResumingEachFrame(benchmark::State& state) {
  FrameLoop(state, true);
}

// Both sizes keep one routine per ten objects, so their times compare directly.
BENCHMARK(BM_FrameWithWaitingRoutines)->Args({10000, 1000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRoutinesResumingEachFrame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

} // namespace
