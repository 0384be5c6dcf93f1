/*
 * Resolves content paths to files under the root and reads them whole, throwing std::runtime_error
 * for a refused path or an unreadable file.
 */
#include "platform/engine/AssetStore.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

std::filesystem::path AssetStore::FileOf(std::string_view path) const {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  // Normalising came first, so "a/../b" is plain "b" and passes, while "a/../../b" becomes "../b"
  // and is refused.
  if (path.empty() || relative.is_absolute() || relative.begin() == relative.end() || *relative.begin() == "..") {
    throw std::runtime_error("asset path '" + std::string(path) + "' is not inside the content folder");
  }
  return root / relative;
}

std::string AssetStore::ReadText(std::string_view path) const {
  const std::filesystem::path file = FileOf(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read '" + std::string(path) + "' (" + file.string() + ")");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace engine
