#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One command of an automation script: its words, with double-quoted words kept whole.
struct ScriptCommand {
  int line = 0;
  std::string text;
  std::vector<std::string> words;
};

// The text of a script line as a message shows it: control characters and bytes that
// are not UTF-8 as \xNN, so that garbage in a script never reaches the terminal raw.
std::string Printable(std::string_view text);

// Reads commands one at a time, skipping blank lines and # comments, so that a script
// on standard input can be fed while the game runs.
class ScriptReader {
public:
  explicit ScriptReader(std::istream& in) : in(in) {}
  // The next command, or nullopt at the end. A malformed line sets `error`.
  std::optional<ScriptCommand> Next(std::string& error);

  static bool Split(const std::string& text, std::vector<std::string>& words, std::string& error);

private:
  std::istream& in;
  int line = 0;
};

} // namespace app
