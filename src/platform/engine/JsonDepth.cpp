#include "platform/engine/JsonDepth.h"

#include "platform/engine/LoadError.h"

namespace engine {

void CheckJsonDepth(std::string_view text, const std::string& fileName, int limit) {
  int depth = 0;
  bool inString = false;
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
    }
    if (inString) {
      if (c == '\\') {
        ++i; // the escaped character, whatever it is
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        throw LoadError(fileName + ": nests lists and objects deeper than " + std::to_string(limit) +
                        " levels (at line " + std::to_string(line) + ")");
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

} // namespace engine
