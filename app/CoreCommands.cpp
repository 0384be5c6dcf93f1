// The script commands that drive time, scenes and saved values.
#include "PrefText.h"
#include "ScriptCommands.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace app {
namespace {

// Text is put in double quotes and integers are left bare, so a message can tell the stored text
// "5" from the integer 5. std::get throws for a value that is neither, so a further alternative in
// PrefValue would need its own branch here.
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

bool Wait(ScriptContext& context, const ScriptCommand& c) {
  double seconds = 0;
  // words[0] is the command itself, so one argument makes a size of 2. The size is tested first
  // because || stops there, before words[1] is read from a shorter list.
  if (c.words.size() != 2 || !ParseNumber(c.words[1], seconds) || seconds < 0 || seconds > kMaxScriptSeconds) {
    return context.Fail(c, "wait takes a number of seconds from 0 to " + std::to_string(kMaxScriptFrames / 60));
  }
  // The desktop runner's RunFor returns false just when the frame limit is used up. A window
  // closed during the wait returns true, so it is not reported as a failed command.
  return context.RunFor(seconds) || context.Fail(c, "the run reached its frame limit");
}

bool Frames(ScriptContext& context, const ScriptCommand& c) {
  long long n = 0;
  // The sign is checked while the number is still signed; cast first, -1 would become an enormous
  // unsigned frame count.
  if (c.words.size() != 2 || !ParseWhole(c.words[1], n) || n < 0 || n > kMaxScriptFrames) {
    return context.Fail(c, "frames takes a whole number of frames from 0 to " + std::to_string(kMaxScriptFrames));
  }
  return context.RunFrames(static_cast<std::uint64_t>(n)) || context.Fail(c, "the run reached its frame limit");
}

bool ExpectScene(ScriptContext& context, const ScriptCommand& c) {
  long long index = 0;
  if (c.words.size() != 2 || !ParseWhole(c.words[1], index)) {
    return context.Fail(c, "expect-scene takes a build index");
  }
  const auto& scenes = context.GetEngine().scenes;
  // An index outside the build list is not refused as such. It is compared like any other, and the
  // message then names the scene that is active.
  if (scenes.ActiveIndex() != index) {
    return context.Fail(c, "the active scene is " + std::to_string(scenes.ActiveIndex()) + " (" + scenes.ActiveName() +
                               ")");
  }
  return true;
}

bool ExpectActive(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2) {
    return context.Fail(c, "expect-active takes the path or name of an object");
  }
  engine::GameObject* o = FindNamedObject(c.words[1]);
  // A missing object and an inactive one get different messages, so a mistyped path is not
  // mistaken for an object that was switched off.
  if (o == nullptr) {
    return context.Fail(c, "there is no such object");
  }
  if (!o->ActiveInHierarchy()) {
    return context.Fail(c, o->Path() + " is inactive");
  }
  return true;
}

bool ExpectPref(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 3) {
    return context.Fail(c, "expect-pref takes a key and a value");
  }
  const std::string& key = c.words[1];
  const std::optional<engine::PrefValue> stored = ReadPref(key);
  // The value just read goes in with the text, and an empty result means the text does not suit
  // this key.
  const std::optional<engine::PrefValue> expected = ParsePref(key, c.words[2], stored);
  if (!expected) {
    return context.Fail(c, "'" + c.words[2] + "' is not a value " + key + " can hold");
  }
  // An unknown key that was never written reads as 0 or as empty, like any other.
  const bool absentReadsSo = !stored && (*expected == engine::PrefValue(0) || *expected == engine::PrefValue(""));
  // The comparison covers type as well as value: the integer 5 and the text "5" are different. For
  // an uncatalogued key that was never written, an expected integer 0 or empty text still passes,
  // while any other expected value fails with "holds nothing".
  if (stored != expected && !absentReadsSo) {
    return context.Fail(c, key + " holds " + (stored ? Show(*stored) : std::string("nothing")));
  }
  return true;
}

bool SetPref(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 3) {
    return context.Fail(c, "set-pref takes a key and a value");
  }
  if (c.words[1].empty()) {
    return context.Fail(c, "set-pref takes a key that is not empty");
  }
  // Reads the store itself and not through ReadPref, so a catalogued key that was never written
  // counts as absent here instead of showing its absent value.
  const auto stored = engine::Prefs().Find(c.words[1]);
  // The parsed value is thrown away; this call only separates text the key cannot hold from a
  // store that fails to save, which is reported below. SavePrefText is given the raw text again.
  if (!ParsePref(c.words[1], c.words[2], stored)) {
    return context.Fail(c, "'" + c.words[2] + "' is not a value " + c.words[1] + " can hold");
  }
  if (!SavePrefText(engine::Prefs(), c.words[1], c.words[2])) {
    return context.Fail(c, "the value is not saved: " + engine::Prefs().SaveTrouble().value_or("the store refused it"));
  }
  return true;
}

bool PrintPref(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2) {
    return context.Fail(c, "print-pref takes a key");
  }
  // "(nothing)" can appear for keys outside the catalogue; a catalogued key that was never written
  // prints its absent value. Text comes out quoted, so a driver comparing the output has to expect
  // the quotes.
  const std::optional<engine::PrefValue> value = ReadPref(c.words[1]);
  // Flushed at once: a driver reading the output knows the value was saved before.
  std::cout << c.words[1] << "=" << (value ? Show(*value) : std::string("(nothing)")) << std::endl;
  return true;
}

bool LoadScene(ScriptContext& context, const ScriptCommand& c) {
  long long index = 0;
  auto& scenes = context.GetEngine().scenes;
  if (c.words.size() != 2 || !ParseWhole(c.words[1], index)) {
    return context.Fail(c, "load-scene takes a build index");
  }
  // Must come before the cast to int below. The index is parsed as a long long, and 4294967296
  // narrowed to 32 bits would turn into 0 and load the first scene.
  if (index < 0 || index >= scenes.SceneCount()) {
    return context.Fail(c, "the build list has no scene " + c.words[1]);
  }
  // As the game does it: the scene changes at the end of the frame.
  scenes.Load(static_cast<int>(index));
  // This one frame carries out the change, so a following expect-scene already sees the new scene.
  return context.RunFrames(1) || context.Fail(c, "the run reached its frame limit");
}

bool ExpectPosition(ScriptContext& context, const ScriptCommand& c) {
  double x = 0, y = 0, z = 0, tolerance = 0.01;
  // Five words are the command, the path and three coordinates; a sixth is the tolerance. With
  // five, the tolerance stays at 0.01, a default that is also written in the command's help text
  // below.
  if ((c.words.size() != 5 && c.words.size() != 6) || !ParseNumber(c.words[2], x) || !ParseNumber(c.words[3], y) ||
      !ParseNumber(c.words[4], z) || (c.words.size() == 6 && (!ParseNumber(c.words[5], tolerance) || tolerance < 0))) {
    return context.Fail(c, "expect-position takes a path, x, y, z and optionally a tolerance");
  }
  const engine::GameObject* o = FindNamedObject(c.words[1]);
  if (o == nullptr) {
    return context.Fail(c, "there is no such object");
  }
  const glm::vec3 at = o->transform.Position();
  // Each axis is tested by itself, so the allowed region is a cube, not a sphere: with 0.01, an
  // offset of 0.009 on all three axes passes though the distance is about 0.016. Positions are
  // floats compared as doubles, so a tolerance of 0 can match 0.5 but not 0.1, which a float holds
  // only approximately.
  if (std::abs(at.x - x) > tolerance || std::abs(at.y - y) > tolerance || std::abs(at.z - z) > tolerance) {
    return context.Fail(c, o->Path() + " is at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                               std::to_string(at.z));
  }
  return true;
}

// Prints where the object stands, every digit a float holds, so two runs can be compared
// exactly.
bool PrintPosition(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2) {
    return context.Fail(c, "print-position takes the path or name of an object");
  }
  const engine::GameObject* o = FindNamedObject(c.words[1]);
  if (o == nullptr) {
    return context.Fail(c, "there is no such object");
  }
  const glm::vec3 at = o->transform.Position();
  std::ostringstream shown;
  // Nine significant digits are enough to tell any two different floats apart; 0.1 prints as
  // 0.100000001. The precision is set on a local stream so that std::cout keeps its own.
  shown.precision(9);
  shown << o->Path() << " is at " << at.x << ' ' << at.y << ' ' << at.z << '\n';
  std::cout << shown.str();
  return true;
}

bool ExpectTimeScale(ScriptContext& context, const ScriptCommand& c) {
  double scale = 0;
  if (c.words.size() != 2 || !ParseNumber(c.words[1], scale)) {
    return context.Fail(c, "expect-time-scale takes a number");
  }
  // An exact comparison without tolerance, suited to scales such as 0, 0.5 and 1 that binary
  // numbers hold exactly.
  if (engine::Time::Scale() != scale) {
    std::ostringstream shown;
    shown << engine::Time::Scale();
    return context.Fail(c, "the time scale is " + shown.str());
  }
  return true;
}

bool Quit(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 1) {
    return context.Fail(c, "quit takes nothing");
  }
  // This only asks for the end. In the window it sets the flag that QuitAsked reports, and the
  // command itself still succeeds.
  context.Quit();
  return true;
}

bool Screenshot(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2 || c.words[1].empty()) {
    return context.Fail(c, "screenshot takes a file name");
  }
  // Skipping counts as success, so the same script can pass both in a window and headless.
  if (!context.Draws()) {
    std::cout << "commando: screenshot " << c.words[1] << " skipped: a headless run draws no frame\n";
    return true;
  }
  std::string why;
  // In the window this needs a frame that is drawn but not yet shown, so a script has to run at
  // least one frame before its first screenshot.
  if (!context.SaveFrame(c.words[1], why)) {
    return context.Fail(c, why);
  }
  std::cout << "commando: saved " << c.words[1] << '\n';
  return true;
}

} // namespace

// Each row gives a command's name, its usage, its help line and the handler above. The handlers
// count their words themselves, so a change to a command's arguments has to be made both in the
// handler and in the usage text here.
REGISTER_SCRIPT_COMMANDS(
    Core, {
              {"wait", "wait SECONDS", "run frames until SECONDS of real time have passed", Wait},
              {"frames", "frames N", "run N frames", Frames},
              {"expect-scene", "expect-scene INDEX", "the active scene has this build index", ExpectScene},
              {"expect-active", "expect-active PATH",
               "the object at PATH (\"/Root/Child\") or with that name is active", ExpectActive},
              {"expect-pref", "expect-pref KEY VALUE", "the saved value of KEY is VALUE", ExpectPref},
              {"set-pref", "set-pref KEY VALUE", "save VALUE under KEY (for tests)", SetPref},
              {"print-pref", "print-pref KEY", "print what KEY holds (KEY=VALUE), at once", PrintPref},
              {"load-scene", "load-scene INDEX",
               "load the scene with this build index, as the game does, and run a frame", LoadScene},
              {"expect-position", "expect-position PATH X Y Z [TOLERANCE]",
               "the object at PATH stands at X Y Z in the world, within TOLERANCE (default 0.01)", ExpectPosition},
              {"print-position", "print-position PATH",
               "print where the object at PATH stands in the world (every digit of a float)", PrintPosition},
              {"expect-time-scale", "expect-time-scale SCALE", "the game's time scale is SCALE", ExpectTimeScale},
              {"screenshot", "screenshot FILE",
               "save the frame as a PNG (a window run; a headless one says it skips it)", Screenshot},
              {"quit", "quit", "end the run", Quit},
          });

} // namespace app
