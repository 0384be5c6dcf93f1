#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How deep content may nest lists and objects. The deepest authored file nests about
// twenty; a file deeper than this is refused before it is parsed, so that no reader
// (ours or a library's) walks it recursively and runs out of stack.
inline constexpr int maxJsonDepth = 256;

// Raises LoadError naming `fileName` when `text` nests lists and objects deeper than
// `limit` (strings are skipped, so brackets inside them do not count).
void CheckJsonDepth(std::string_view text, const std::string& fileName, int limit = maxJsonDepth);

} // namespace engine
