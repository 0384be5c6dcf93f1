/*
 * Gives each instance its own folder under the system's temporary directory, named from the
 * process id and a counter.
 */
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  root = std::filesystem::temp_directory_path() /
         ("commando-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a folder left by an earlier run may bear this name.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
}

TempDir::~TempDir() {
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void TempDir::Write(const std::string& path, const std::string& text) const {
  const auto file = root / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

} // namespace testsupport
