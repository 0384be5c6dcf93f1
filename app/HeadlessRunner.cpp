#include "HeadlessRunner.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/World.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

namespace app {
namespace {

constexpr std::uint64_t kDemoFrames = 600;

bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

std::filesystem::path DefaultContent() {
#ifdef COMMANDO_CONTENT_DIR
  return COMMANDO_CONTENT_DIR;
#else
  return "content";
#endif
}

std::string Show(const engine::PrefValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) {
    return std::to_string(*i);
  }
  return "\"" + std::get<std::string>(v) + "\"";
}

// What a key reads as: catalogued keys with their type and absent value, others as
// stored (nothing when absent).
std::optional<engine::PrefValue> ReadPref(const std::string& key) {
  if (const auto catalogued = game::FindPrefKey(key)) {
    return game::GetValue(engine::Prefs(), *catalogued);
  }
  return engine::Prefs().Find(key);
}

// A value from a script, typed as the key is: by the catalogue, else as it is stored,
// else an integer when it reads as one.
std::optional<engine::PrefValue> ParsePref(const std::string& key, const std::string& text,
                                           const std::optional<engine::PrefValue>& stored) {
  if (const auto catalogued = game::FindPrefKey(key)) {
    return catalogued->Parse(text);
  }
  long long n = 0;
  const bool whole = ParseInt(text, n) && n >= INT32_MIN && n <= INT32_MAX;
  if (stored && std::holds_alternative<std::string>(*stored)) {
    return engine::PrefValue(text);
  }
  if (stored && !whole) {
    return std::nullopt;
  }
  if (whole) {
    return engine::PrefValue(static_cast<std::int32_t>(n));
  }
  return engine::PrefValue(text);
}

} // namespace

HeadlessRunner::HeadlessRunner(Options o) : options(std::move(o)) {}

HeadlessRunner::~HeadlessRunner() {
  engine.reset();
  engine::UsePrefs(nullptr);
}

bool HeadlessRunner::Start() {
  const std::filesystem::path dataDir = engine::DataDirectory(options.dataDir);
  prefs = engine::PrefStore::Open(dataDir / "prefs.sqlite3");
  engine::UsePrefs(prefs.get());

  engine::EngineOptions e;
  e.contentRoot = options.contentDir.empty() ? DefaultContent() : options.contentDir;
  e.frameDuration = options.dt;
  e.seed = options.seed;
  engine = std::make_unique<engine::Engine>(e);
  try {
    engine->scenes.ReadBuildList();
  } catch (const std::exception& ex) {
    std::cerr << "commando: " << ex.what() << '\n';
    return false;
  }
  if (options.scene >= engine->scenes.SceneCount()) {
    std::cerr << "commando: there is no scene " << options.scene << " (the build list has "
              << engine->scenes.SceneCount() << ")\n";
    return false;
  }
  if (!engine->scenes.LoadNow(options.scene)) {
    std::cerr << "commando: scene " << options.scene << " could not be loaded (see the log)\n";
    return false;
  }
  return true;
}

bool HeadlessRunner::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count && !quit; ++i) {
    if (options.maxFrames != 0 && frames >= options.maxFrames) {
      ending = "frame limit";
      return false;
    }
    engine->Step();
    ++frames;
  }
  return true;
}

bool HeadlessRunner::RunFor(double seconds) {
  // Whole frames of real time, counted in frames so that rounding cannot add one.
  const double exact = seconds / options.dt;
  const auto count = static_cast<std::uint64_t>(std::ceil(exact - 1e-9));
  return RunFrames(count);
}

bool HeadlessRunner::Fail(const ScriptCommand& command, const std::string& why) {
  ending = "failed at script line " + std::to_string(command.line);
  std::cerr << "script line " << command.line << ": " << command.text << ": " << why << '\n';
  return false;
}

bool HeadlessRunner::Execute(const ScriptCommand& c) {
  const auto& w = c.words;
  const std::string& verb = w[0];
  auto argc = [&](std::size_t n) { return w.size() == n + 1; };
  if (verb == "wait") {
    double seconds = 0;
    try {
      std::size_t used = 0;
      seconds = argc(1) ? std::stod(w[1], &used) : -1;
      if (used != w[1].size()) {
        seconds = -1;
      }
    } catch (...) {
      seconds = -1;
    }
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
      return Fail(c, "wait takes a number of seconds");
    }
    return RunFor(seconds) || Fail(c, "the run reached its frame limit");
  }
  if (verb == "frames") {
    long long n = 0;
    if (!argc(1) || !ParseInt(w[1], n) || n < 0) {
      return Fail(c, "frames takes a whole number of frames");
    }
    return RunFrames(static_cast<std::uint64_t>(n)) || Fail(c, "the run reached its frame limit");
  }
  if (verb == "expect-scene") {
    long long index = 0;
    if (!argc(1) || !ParseInt(w[1], index)) {
      return Fail(c, "expect-scene takes a build index");
    }
    const int active = engine->scenes.ActiveIndex();
    if (active != index) {
      return Fail(c, "the active scene is " + std::to_string(active) + " (" + engine->scenes.ActiveName() + ")");
    }
    return true;
  }
  if (verb == "expect-active") {
    if (!argc(1)) {
      return Fail(c, "expect-active takes the path or name of an object");
    }
    engine::GameObject* o = engine::FindObject(w[1], engine::Search::IncludeInactive);
    if (o == nullptr) {
      return Fail(c, "there is no such object");
    }
    if (!o->ActiveInHierarchy()) {
      return Fail(c, o->Path() + " is inactive");
    }
    return true;
  }
  if (verb == "expect-pref") {
    if (!argc(2)) {
      return Fail(c, "expect-pref takes a key and a value");
    }
    const std::optional<engine::PrefValue> stored = ReadPref(w[1]);
    const std::optional<engine::PrefValue> expected = ParsePref(w[1], w[2], stored);
    if (!expected) {
      return Fail(c, "'" + w[2] + "' is not a value " + w[1] + " can hold");
    }
    const bool absentReadsSo = !stored && (*expected == engine::PrefValue(0) || *expected == engine::PrefValue(""));
    if (stored != expected && !absentReadsSo) {
      return Fail(c, w[1] + " holds " + (stored ? Show(*stored) : std::string("nothing")));
    }
    return true;
  }
  if (verb == "set-pref") {
    if (!argc(2)) {
      return Fail(c, "set-pref takes a key and a value");
    }
    const std::optional<engine::PrefValue> value = ParsePref(w[1], w[2], engine::Prefs().Find(w[1]));
    if (!value) {
      return Fail(c, "'" + w[2] + "' is not a value " + w[1] + " can hold");
    }
    if (const auto* i = std::get_if<std::int32_t>(&*value)) {
      engine::Prefs().SetInt(w[1], *i);
    } else {
      engine::Prefs().SetString(w[1], std::get<std::string>(*value));
    }
    return true;
  }
  if (verb == "quit") {
    if (!argc(0)) {
      return Fail(c, "quit takes nothing");
    }
    quit = true;
    ending = "quit";
    return true;
  }
  return Fail(c, "unknown command (see commando --help)");
}

void HeadlessRunner::Report() const {
  std::cout << "commando: " << ending << " after " << frames << " frames, " << engine->clock.gameTime
            << " s of game time, in scene " << engine->scenes.ActiveIndex() << " (" << engine->scenes.ActiveName()
            << ")\n";
}

int HeadlessRunner::Run() {
  if (!options.logFile.empty()) {
    if (!engine::Log::ToFile(options.logFile)) {
      std::cerr << "commando: cannot write the log to " << options.logFile << '\n';
      return 1;
    }
    engine::Log::ToStandardError(false);
  }
  if (!Start()) {
    return 1;
  }
  if (options.script.empty()) {
    if (options.maxFrames == 0) {
      options.maxFrames = kDemoFrames;
    }
    RunFrames(options.maxFrames);
    Report();
    return 0;
  }
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "commando: cannot read the script " << options.script << '\n';
      return 1;
    }
    in = &file;
  }
  ScriptReader reader(*in);
  std::string error;
  while (!quit) {
    auto command = reader.Next(error);
    if (!command) {
      if (!error.empty()) {
        std::cerr << "script " << error << '\n';
        return 1;
      }
      ending = "end of script";
      break;
    }
    if (!Execute(*command)) {
      Report();
      return 1;
    }
  }
  Report();
  return 0;
}

} // namespace app
