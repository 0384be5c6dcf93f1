#include "Script.h"

namespace app {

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

std::optional<ScriptCommand> ScriptReader::Next(std::string& error) {
  std::string text;
  while (std::getline(in, text)) {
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
