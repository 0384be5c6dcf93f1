/*
 * Puts two engines in one process and checks that the screen, preferences, clock, random stream
 * and log stamp reached through the static facades belong to the engine in use. A Side builds one
 * engine from a Setting, its Watcher records a Sight on every update, and Finish shuts the engine
 * down and reads the preference file back into an Outcome. The TwoEngines tests compare Outcomes
 * of engines run alone with those of engines run interleaved or on two threads. The CurrentEngine
 * tests follow which engine or thread context the facades reach as engines are made, used, stepped
 * and destroyed.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/TempDir.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace enginetest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// What one engine's game saw of its surroundings in one update.
struct Sight {
  int width = 0;
  int height = 0;
  std::uint64_t frame = 0;
  double delta = 0.0;
  double gameTime = 0.0;
  std::int32_t pref = 0;
  // One draw per update, so an equal sequence of draws also shows that the other engine took none
  // from this stream.
  float draw = 0.0f;
  std::string logStamp;
  // Doubles and floats are compared exactly: a run beside another engine must repeat the lone run
  // bit for bit.
  bool operator==(const Sight&) const = default;
};

// GoogleTest finds this overload by argument lookup and prints a readable Sight when a comparison
// fails.
void PrintTo(const Sight& s, std::ostream* os) {
  *os << s.width << "x" << s.height << " frame " << s.frame << " dt " << s.delta << " t " << s.gameTime << " pref "
      << s.pref << " draw " << s.draw << " \"" << s.logStamp << "\"";
}

// Two threads meet here, each waiting (a while at most) for the other to arrive.
class Rendezvous {
public:
  void Meet() {
    std::unique_lock lock(mutex);
    // Arrivals pair up by number: 0 and 1 form round 0, released when arrived reaches 2; 2 and 3
    // form round 1, released at 4.
    const std::uint64_t round = arrived++ / 2;
    changed.notify_all();
    // The test is "at least", because a quick partner may already have arrived for the next round:
    // with arrived at 3, round 0 is still released. After two seconds the wait gives up, so a
    // thread whose partner has stopped goes on.
    changed.wait_for(lock, std::chrono::seconds(2), [&] { return arrived >= 2 * (round + 1); });
  }

private:
  std::mutex mutex;
  std::condition_variable changed;
  std::uint64_t arrived = 0;
};

// Reads the game's surroundings through the facades, as game code does, on every
// update; counts its frames into the preference store; waits a quarter of a game
// second in a routine.
class Watcher : public Component {
public:
  // Points into the owning Side. OnUpdate uses it unchecked, so it must be set before the first
  // step.
  std::vector<Sight>* seen = nullptr;
  std::uint64_t* routineEnded = nullptr;
  // When set, every update waits here for the other engine's update before it looks.
  Rendezvous* meet = nullptr;

protected:
  void OnStart() override { StartRoutine(WaitAQuarter()); }
  void OnUpdate() override {
    if (meet != nullptr) {
      meet->Meet();
    }
    // Overwritten on each update, so what the file holds at the end is the number of the last
    // frame run.
    Prefs().SetInt("frames", static_cast<std::int32_t>(Time::FrameCount()));
    const std::string line = Log::Format(LogLevel::Info, "");
    seen->push_back(Sight{Screen::Width(), Screen::Height(), Time::FrameCount(), Time::DeltaTime(), Time::GameTime(),
                          Prefs().GetInt("side"), Random::Game().Value(), line.substr(0, line.find(']') + 1)});
  }

private:
  Routine WaitAQuarter() {
    // The wait follows scaled time: at scale 0.5 a frame adds 1/120 s, so it takes about 30
    // frames; at scale 2 a frame adds 1/30 s, so about 8.
    co_await WaitSeconds(0.25);
    *routineEnded = Time::FrameCount();
  }
};

struct Setting {
  std::string name;
  int width;
  int height;
  double scale;
  std::uint64_t seed;
  std::int32_t side;
};

// The two settings differ in every field, so a value leaking from one engine to the other shows up
// as a mismatch.
const Setting kLeft{"left", 1920, 1080, 0.5, 11, 1};
const Setting kRight{"right", 800, 600, 2.0, 22, 2};

// One engine with its own screen, data directory, time scale and random seed.
class Side {
public:
  explicit Side(const Setting& setting, Rendezvous* meet = nullptr) {
    prefs = PrefStore::Open(dataDir / "prefs.sqlite3");
    EngineOptions options;
    options.seed = setting.seed;
    options.frameDuration = kFrame;
    engine = std::make_unique<Engine>(options);
    // The facade calls below act on the engine in use, so it is chosen first. The choice ends with
    // the constructor.
    Engine::Use use(*engine);
    Screen::SetSize(setting.width, setting.height);
    UsePrefs(prefs.get());
    Time::SetScale(setting.scale);
    Prefs().SetInt("side", setting.side);
    auto& watcher = CreateObject("Watcher").AddComponent<Watcher>();
    watcher.seen = &seen;
    watcher.routineEnded = &routineEnded;
    watcher.meet = meet;
  }
  ~Side() {
    // Left to themselves, members would go in reverse order and seen would be gone before the
    // engine whose Watcher points at it. The engine also goes before the store it was given.
    engine.reset();
    prefs.reset();
  }
  // The Watcher holds the addresses of seen and routineEnded, so a Side has to stay where it was
  // built.
  Side(const Side&) = delete;
  Side& operator=(const Side&) = delete;

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // No Engine::Use here: the step itself has to make the facades reach this engine while its
      // components run.
      engine->Step();
    }
  }
  // The store's file as a later run would find it.
  std::unique_ptr<PrefStore> Reopened() {
    // Closing the store first makes the values come from the file. The engine must already be
    // gone, since it was using this store.
    prefs.reset();
    return PrefStore::Open(dataDir / "prefs.sqlite3");
  }

  testsupport::TempDir data;
  const std::filesystem::path dataDir = data.Root();
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Engine> engine;
  std::vector<Sight> seen;
  std::uint64_t routineEnded = 0;
};

struct Outcome {
  std::vector<Sight> seen;
  std::uint64_t routineEnded = 0;
  // Empty when the key is not in the reopened file.
  std::optional<PrefValue> frames;
  std::optional<PrefValue> side;
};

// Ends the side for good: it has neither engine nor store afterwards and can't be run again.
Outcome Finish(Side& s) {
  Outcome run{s.seen, s.routineEnded, {}, {}};
  s.engine.reset();
  const auto file = s.Reopened();
  run.frames = file->Find("frames");
  run.side = file->Find("side");
  return run;
}

// What the side sees when its engine is the only one in the process.
Outcome Alone(const Setting& setting, int frames) {
  // No Rendezvous is passed, since without a partner every update would sit out the two-second
  // limit.
  Side side(setting);
  side.Run(frames);
  return Finish(side);
}

void ExpectOwnSurroundings(const Setting& setting, const Outcome& run, int frames) {
  // A fatal assertion returns from this helper only; the calling test goes on.
  ASSERT_EQ(run.seen.size(), static_cast<std::size_t>(frames)) << setting.name;
  for (std::size_t i = 0; i < run.seen.size(); ++i) {
    const Sight& s = run.seen[i];
    EXPECT_EQ(s.width, setting.width) << setting.name << " frame " << i + 1;
    EXPECT_EQ(s.height, setting.height) << setting.name << " frame " << i + 1;
    EXPECT_EQ(s.frame, i + 1) << setting.name;
    EXPECT_DOUBLE_EQ(s.delta, kFrame * setting.scale) << setting.name << " frame " << i + 1;
    EXPECT_EQ(s.pref, setting.side) << setting.name << " frame " << i + 1;
    // "[frame " is 7 characters long, so the search for the next space starts at the number: a
    // stamp beginning "[frame 12 " is cut to "[frame 12".
    EXPECT_EQ(s.logStamp.substr(0, s.logStamp.find(' ', 7)), "[frame " + std::to_string(i + 1))
        << setting.name << ": " << s.logStamp;
  }
  EXPECT_EQ(run.frames, PrefValue(frames)) << setting.name << ": the count of its own frames reached its own file";
  EXPECT_EQ(run.side, PrefValue(setting.side)) << setting.name;
}

TEST(TwoEngines, SteppedInterleavedEachSeesOnlyItsOwnScreenPrefsClockAndRandom) {
  constexpr int kRounds = 30; // the right engine runs twice as many frames as the left
  const Outcome leftAlone = Alone(kLeft, kRounds);
  const Outcome rightAlone = Alone(kRight, 2 * kRounds);
  ASSERT_NE(leftAlone.routineEnded, rightAlone.routineEnded) << "the time scales differ, so must the waits";

  Side left(kLeft);
  Side right(kRight);
  // Round i takes the left engine to frame i + 1 and the right one to 2i + 2, so their counters
  // differ from the first round on.
  for (int i = 0; i < kRounds; ++i) {
    left.Run(1);
    right.Run(2);
  }
  const Outcome leftTogether = Finish(left);
  const Outcome rightTogether = Finish(right);

  ExpectOwnSurroundings(kLeft, leftTogether, kRounds);
  ExpectOwnSurroundings(kRight, rightTogether, 2 * kRounds);
  // Covers game time and the random draws too, which ExpectOwnSurroundings does not look at.
  EXPECT_EQ(leftTogether.seen, leftAlone.seen);
  EXPECT_EQ(rightTogether.seen, rightAlone.seen);
  EXPECT_EQ(leftTogether.routineEnded, leftAlone.routineEnded);
  EXPECT_EQ(rightTogether.routineEnded, rightAlone.routineEnded);
}

TEST(TwoEngines, EachRunsOnItsOwnThreadAsItWouldAlone) {
  constexpr int kFrames = 90;
  const Outcome leftAlone = Alone(kLeft, kFrames);
  const Outcome rightAlone = Alone(kRight, kFrames);

  Outcome left, right;
  // Both engines are inside their frames, at their updates, when either looks around.
  Rendezvous updates;
  // The thread keeps references to the setting, the outcome and the rendezvous, all of which
  // outlive it because both threads are joined below.
  auto runOn = [&updates](const Setting& setting, Outcome& out) {
    return std::thread([&updates, &setting, &out] {
      // Built inside the thread, so the engine is made, stepped and destroyed on one and the same
      // thread.
      Side side(setting, &updates);
      side.Run(kFrames);
      out = Finish(side);
    });
  };
  std::thread a = runOn(kLeft, left);
  std::thread b = runOn(kRight, right);
  a.join();
  b.join();

  ExpectOwnSurroundings(kLeft, left, kFrames);
  ExpectOwnSurroundings(kRight, right, kFrames);
  EXPECT_EQ(left.seen, leftAlone.seen);
  EXPECT_EQ(right.seen, rightAlone.seen);
  EXPECT_EQ(left.routineEnded, leftAlone.routineEnded);
  EXPECT_EQ(right.routineEnded, rightAlone.routineEnded);
}

TEST(CurrentEngine, IsTheLastMadeUntilAnotherIsUsedOrSteppedAndNoneOnceItIsGone) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  EXPECT_EQ(&Engine::Current(), second.get());
  {
    Engine::Use use(*first);
    EXPECT_EQ(&Engine::Current(), first.get());
    Time::SetScale(0.25);
    {
      Engine::Use inner(*second);
      EXPECT_EQ(&Engine::Current(), second.get());
    }
    EXPECT_EQ(&Engine::Current(), first.get()) << "a nested use gives the outer one back";
  }
  EXPECT_EQ(&Engine::Current(), second.get());
  EXPECT_EQ(Time::Scale(), 1.0) << "the scale was set on the first engine only";
  first->Step(kFrame);
  EXPECT_EQ(&Engine::Current(), second.get()) << "stepping another engine leaves the current one current";
  EXPECT_EQ(first->clock.frame, 1u);
  EXPECT_EQ(Time::FrameCount(), 0u);
  EXPECT_DOUBLE_EQ(first->clock.gameDelta, 0.25 * kFrame);

  // Destroying the current engine leaves none current, even though the first one is still alive.
  second.reset();
  EXPECT_FALSE(Engine::Exists()) << "the first is not made current behind the test's back";
  EXPECT_THROW(Engine::Current(), std::logic_error);
  {
    Engine::Use use(*first);
    EXPECT_EQ(Time::FrameCount(), 1u);
  }
}

TEST(CurrentEngine, AnObjectDestroyedBetweenFramesGoesFromItsOwnEngine) {
  auto first = std::make_unique<Engine>();
  GameObject* doomed = nullptr;
  GameObject* survivor = nullptr;
  {
    Engine::Use use(*first);
    doomed = &CreateObject("Doomed");
    doomed->AddComponent<Probe>();
  }
  auto second = std::make_unique<Engine>();
  survivor = &CreateObject("Survivor");
  Component* probe = &survivor->AddComponent<Probe>();
  ASSERT_EQ(&Engine::Current(), second.get());
  // The second engine is current here, yet the removal has to be queued with the first, where the
  // object lives.
  Destroy(doomed);
  first->Step(kFrame);
  EXPECT_TRUE(first->ActiveScene().Roots().empty()) << "removed at the end of its own engine's frame";
  second->Step(kFrame);
  ASSERT_EQ(second->ActiveScene().Roots().size(), 1u);
  EXPECT_EQ(second->ActiveScene().Roots()[0].get(), survivor);
  {
    // The mirror case: the first engine is in use while a component of the second is destroyed.
    Engine::Use use(*first);
    Destroy(probe);
  }
  second->Step(kFrame);
  EXPECT_EQ(survivor->GetComponent<Probe>(), nullptr) << "a component goes from its own engine too";
}

TEST(CurrentEngine, SetUpBeforeAnEngineExistsIsWhereTheNextEngineStartsAndStaysApart) {
  auto before = PrefStore::InMemory();
  auto own = PrefStore::InMemory();
  ASSERT_FALSE(Engine::Exists());
  EngineContext& thread = EngineContext::Current();
  // The thread's context outlasts this test, so its screen size is kept and put back at the end.
  const int width = thread.ScreenWidth(), height = thread.ScreenHeight();
  Screen::SetSize(1600, 900);
  UsePrefs(before.get());
  {
    Engine engine;
    EXPECT_EQ(&Prefs(), before.get());
    EXPECT_EQ(Screen::Width(), 1600);
    UsePrefs(own.get());
    Screen::SetSize(640, 480);
    EXPECT_EQ(&Prefs(), own.get());
    EXPECT_EQ(thread.InstalledPrefs(), before.get()) << "the engine's own context changed, not the thread's";
    EXPECT_EQ(thread.ScreenWidth(), 1600);
    own.reset();
    EXPECT_NE(&Prefs(), before.get()) << "a store that goes leaves its engine's in-memory one serving";
    Prefs().SetInt("only here", 3);
  }
  EXPECT_EQ(&Prefs(), before.get());
  EXPECT_FALSE(Prefs().Find("only here"));
  // A store that is destroyed also drops out of the thread's context, so no dangling pointer is
  // left installed.
  before.reset();
  EXPECT_EQ(thread.InstalledPrefs(), nullptr);
  Screen::SetSize(width, height);
}

} // namespace
} // namespace enginetest
