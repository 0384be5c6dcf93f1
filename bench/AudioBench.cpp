// Cost of the sound of one frame: N spatial sources, each with a looping clip and a
// one-shot over it, moved on and weighed against the listener (the whole frame loop,
// with nothing else in the scene).
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace engine;

void SoundFrame(benchmark::State& state) {
  EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  Engine engine(options);
  CreateObject("MainCamera").AddComponent<AudioListener>();
  const auto count = static_cast<int>(state.range(0));
  const auto loopClip = AudioClip::Make("Ambience", 10.0);
  const auto shot = AudioClip::Make("Shot", 1e6);
  for (int i = 0; i < count; ++i) {
    GameObject& object = CreateObject("Source");
    object.transform.SetPosition(glm::vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)));
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = Asset<AudioClip>("generated/ambience", loopClip);
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.maxDistance = 60.0f;
    source.Play();
    source.PlayOneShot(shot);
  }
  for (auto _ : state) {
    engine.Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SoundFrame)->Arg(100)->Arg(1000);

} // namespace
