#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A folder the test writes files into, removed with it.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes `text` to `path` below the folder, making the folders on the way.
  void Write(const std::string& path, const std::string& text) const;
  const std::filesystem::path& Root() const { return root; }

private:
  std::filesystem::path root;
};

} // namespace testsupport
