/*
 * Turns the program's arguments into an Options value, or into one error message, and builds the
 * text that explains them. ParseCommandLine walks the arguments once from left to right, lets each
 * option take its value from the argument after it, and stops at the first bad one; after the walk
 * it checks that a replay isn't mixed with settings its recording supplies. Arguments it doesn't
 * know are offered to DeviceOptions before they are refused. The help text joins fixed text, the
 * device options' own help and one entry for each registered script command.
 */
#include "CommandLine.h"

#include "ScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// Reads a number only if the whole text is one, so "12x" is refused although out may already hold
// 12. Callers must not use out after a false return.
template <class T> bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      // std::stod stops quietly at the first character it can't use, so used is compared with the
      // length: "0.5s" gives 3 against 4 and fails. It also accepts "inf" and "nan", which
      // isfinite turns down.
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size() && std::isfinite(out);
    } catch (...) {
      // std::stod throws when there is no number, as with empty text, or when it is out of range;
      // both become a plain false.
      return false;
    }
  } else {
    const char* end = text.data() + text.size();
    // std::from_chars takes no leading spaces or plus sign and doesn't throw; text too big for T
    // comes back as an error in ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
  }
}

std::string CommandHelp() {
  std::string text;
  for (const auto& c : ScriptCommands()) {
    std::string line = "  " + c.usage;
    // Pads the usage so the help starts in one column: "autopilot on|off" with its indent is 18
    // characters and grows to 27. A usage too long for the column still gets one space before its
    // help.
    line.resize(std::max<std::size_t>(line.size() + 1, 27), ' ');
    text += line + c.help + "\n";
  }
  return text;
}

} // namespace

std::string HelpText() {
  // The device options' help is spliced in directly before the --help entry, so it has to end with
  // a newline to keep that entry on its own line.
  return R"(commando: a third-person commando shooter

Usage: commando [options]

  --headless          run without window or sound, with a fixed frame duration,
                      as fast as the machine allows
  --data-dir DIR      where saved progress and settings live
                      (default: $XDG_DATA_HOME/commando or ~/.local/share/commando)
  --content DIR       the game's content folder (default: the one it was built with)
  --scene INDEX       build index of the scene to start in (default 0, the splash)
  --pref KEY=VALUE    save VALUE under KEY before the first scene starts (again for
                      more keys), e.g. --pref CurrentBase=2 --scene 5 plays base 2
  --dt SECONDS        real duration of a headless frame (default 0.016667)
  --seed N            seed of the game's random choices (default 0)
  --max-frames N      stop after N frames (a headless run without a script stops at 600)
  --script FILE       drive the game with an automation script (- reads standard
                      input): headless, or in the window with fixed frames
  --autopilot         the autopilot plays the soldier through the game's own inputs;
                      headless without a script the run ends when it has pressed
                      the end-of-mission control, and says how the mission went
  --window WxH        size of the window (default 1280x720); F11 toggles full screen
  --fullscreen        start in full screen
  --screenshot FILE   run the window for --at seconds (default 1) with fixed frames,
                      save the frame as a PNG and exit
  --at SECONDS        when to take the screenshot
  --log FILE          write the debug log to FILE instead of standard error
  --record FILE       record the run to FILE: its seed, content and build, the settings
                      at its start and every input with its frame, and a checksum
                      of the world after each frame
  --replay FILE       play a recording back, frame for frame (headless, or in the
                      window), and say where the world first went another way if it
                      does; F9 (or SAVE REPLAY in the pause menu) saves the current
                      scene's recording under recordings/ in the data directory
  --profile FILE      write how long each part of each frame took (scripts, kit,
                      physics, navigation, animation, rendering, other) to FILE as
                      CSV, one line a frame, in milliseconds; in the window F3 shows
                      the last frame's figures either way
)" + DeviceOptions::HelpText() +
         R"(  --help              show this text

Automation script: one command a line; blank lines and lines starting with # are
skipped; a value with spaces goes in double quotes.
)" + CommandHelp() +
         R"(A failed command prints why and the run exits with status 1; a bad command line
exits with status 2.
)";
}

// Returns nullopt with the reason in error. The caller should pass error in empty, because several
// branches keep a message that is already there instead of writing their own.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop doesn't read it again as an option. The next argument
    // is taken whatever it looks like, which lets "-" through for --script.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still fails the whole
      // parse.
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(v)) {
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (a == "--content") {
      if (!value(v)) {
        return std::nullopt;
      }
      o.contentDir = v;
    } else if (a == "--pref") {
      // A missing value is folded into npos, so one test covers it and a missing '='. Only the
      // first '=' splits: "A=b=c" saves "b=c" under "A", and "A=" saves an empty value. An empty
      // key is refused.
      const std::size_t equals = value(v) ? v.find('=') : std::string::npos;
      if (equals == std::string::npos || equals == 0) {
        // Keeps the "needs a value" message if value() has just set it; the wording here is for a
        // value that came but was malformed. The other options with a check of their own do the
        // same.
        error = error.empty() ? "--pref needs KEY=VALUE" : error;
        return std::nullopt;
      }
      o.prefs.emplace_back(v.substr(0, equals), v.substr(equals + 1));
    } else if (a == "--scene") {
      if (!value(v) || !ParseNumber(v, o.scene) || o.scene < 0) {
        error = error.empty() ? "--scene needs a build index" : error;
        return std::nullopt;
      }
    } else if (a == "--dt") {
      if (!value(v) || !ParseNumber(v, o.dt) || o.dt <= 0.0 || o.dt > 1.0) {
        error = error.empty() ? "--dt needs a frame duration in seconds, above 0 and at most 1" : error;
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) {
        error = error.empty() ? "--seed needs a whole number" : error;
        return std::nullopt;
      }
    } else if (a == "--max-frames") {
      if (!value(v) || !ParseNumber(v, o.maxFrames)) {
        error = error.empty() ? "--max-frames needs a whole number" : error;
        return std::nullopt;
      }
    } else if (a == "--script") {
      if (!value(o.script)) {
        return std::nullopt;
      }
    } else if (a == "--window") {
      const std::size_t x = value(v) ? v.find('x') : std::string::npos;
      // The npos test must come first, since the calls to substr rely on a real position.
      // "1280x720" splits at 4 into "1280" and "720"; "1280x720x2" fails because "720x2" isn't
      // wholly a number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
          !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 160 || o.windowHeight < 120 ||
          o.windowWidth > 16384 || o.windowHeight > 16384) {
        error = error.empty() ? "--window needs a size such as 1280x720" : error;
        return std::nullopt;
      }
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) {
        error = error.empty() ? "--screenshot needs a file name" : error;
        return std::nullopt;
      }
    } else if (a == "--at") {
      if (!value(v) || !ParseNumber(v, o.at) || o.at < 0.0 || o.at > 3600.0) {
        error = error.empty() ? "--at needs a time in seconds" : error;
        return std::nullopt;
      }
    } else if (a == "--log") {
      if (!value(v)) {
        return std::nullopt;
      }
      o.logFile = v;
    } else if (a == "--profile") {
      if (!value(v) || v.empty()) {
        error = error.empty() ? "--profile needs a file name" : error;
        return std::nullopt;
      }
      o.profileFile = v;
    } else if (a == "--record" || a == "--replay") {
      if (!value(v) || v.empty()) {
        error = error.empty() ? a + " needs a file name" : error;
        return std::nullopt;
      }
      (a == "--record" ? o.recordFile : o.replayFile) = v;
    } else if (const auto device = o.device.ReadFlag(args, i, error); device != DeviceOptions::Flag::NotMine) {
      // ReadFlag runs only for arguments that no branch above matched. A refusal ends the parse
      // with no message added here, while NotMine falls through to the unknown option error.
      if (device == DeviceOptions::Flag::Refused) {
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a + " (see commando --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the options doesn't matter. Numbers count as given
  // when they differ from the value listed: "--scene 0" passes, while "--dt 0.016667" isn't
  // exactly 1.0 / 60.0 and is refused. The first match in the list is the one reported.
  if (!o.replayFile.empty()) {
    // A replay starts from what its recording says and plays only what it holds.
    for (const auto& [given, what] : {std::pair{!o.script.empty(), "--script"},
                                      {o.autopilot, "--autopilot"},
                                      {!o.recordFile.empty(), "--record"},
                                      {!o.prefs.empty(), "--pref"},
                                      {o.scene != 0, "--scene"},
                                      {o.seed != 0, "--seed"},
                                      {o.dt != 1.0 / 60.0, "--dt"},
                                      {!o.screenshot.empty(), "--screenshot"}}) {
      if (given) {
        error = std::string("--replay takes its ") + what + " from the recording; leave " + what + " out";
        return std::nullopt;
      }
    }
  }
  return o;
}

} // namespace app
