/*
 * Reads a script from a stream one command at a time, and makes arbitrary bytes fit to show. Next
 * finds the following line that holds a command and has Split cut it into words, while Printable
 * stands apart and works on any text.
 */
#include "Script.h"

namespace app {

std::string Printable(std::string_view text) {
  static const char* digits = "0123456789abcdef";
  std::string shown;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The length of the UTF-8 sequence that starts here (0: not a lead byte).
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // A sequence is kept only if all its bytes are there and each continuation byte starts with
    // bits 10. Otherwise just the lead byte is escaped and reading resumes at the next: bytes c3
    // 41 show as \xc3A.
    bool whole = length > 1 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
    }
    if (length == 1 && c >= 0x20 && c != 0x7f) {
      shown += static_cast<char>(c);
      ++i;
    } else if (whole) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      shown += "\\x";
      shown += digits[c >> 4];
      shown += digits[c & 0xf];
      ++i;
    }
  }
  return shown;
}

// Quotes count only at the start of a word: a"b c" gives a"b and c", while "" gives an empty word.
// Inside quotes a backslash takes the next character as it is, so \n there means the letter n.
bool ScriptReader::Split(const std::string& text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
      ++i;
    }
    if (i >= text.size()) {
      break;
    }
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size()) {
          word += text[i + 1];
          i += 2;
          continue;
        }
        if (text[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += text[i++];
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        word += text[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

// Gives nullopt both at the end of input and on a bad line; error is written only for the latter,
// so pass it in empty to tell them apart.
std::optional<ScriptCommand> ScriptReader::Next(std::string& error) {
  std::string text;
  while (std::getline(in, text)) {
    // Skipped lines count too, so that reported numbers match the script's own lines.
    ++line;
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') {
      continue;
    }
    ScriptCommand command;
    command.line = line;
    command.text = text.substr(first);
    while (!command.text.empty() && (command.text.back() == '\r' || command.text.back() == ' ')) {
      command.text.pop_back();
    }
    if (!Split(command.text, command.words, error)) {
      error = "line " + std::to_string(line) + ": " + error;
      return std::nullopt;
    }
    return command;
  }
  return std::nullopt;
}

} // namespace app
