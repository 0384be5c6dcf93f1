#include "platform/engine/JsonDepth.h"

#include "platform/engine/LoadError.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Every content file passes here before it is parsed, so it must cost little beside the
// parse: strings (most of a file's bytes) are skipped to their closing quote by memchr,
// and lines are counted only for the message.
void CheckJsonDepth(std::string_view text, const std::string& fileName, int limit) {
  int depth = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (c == '"') {
      // The closing quote is the next one not escaped: after an even run of backslashes.
      const char* q = p + 1;
      for (;;) {
        q = static_cast<const char*>(std::memchr(q, '"', static_cast<std::size_t>(end - q)));
        if (q == nullptr) {
          return; // the string runs to the end: the parser says what is wrong
        }
        const char* run = q;
        while (run > p + 1 && run[-1] == '\\') {
          --run;
        }
        if ((q - run) % 2 == 0) {
          break;
        }
        ++q;
      }
      p = q;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        const auto line = 1 + std::count(begin, p, '\n');
        throw LoadError(fileName + ": nests lists and objects deeper than " + std::to_string(limit) +
                        " levels (at line " + std::to_string(line) + ")");
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

} // namespace engine
