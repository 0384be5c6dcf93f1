/*
 * Builds the two texts that ReplayPlayer compares to explain a divergence. Content boils a folder
 * down to one hash that depends on relative paths and bytes, not on where the folder lies or the
 * order in which it is listed. Build joins facts fixed at compile time with the size and time of
 * the running executable.
 */
#include "RunVersion.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace app {
namespace {

// 64-bit FNV-1a, eight bytes at a time where it can.
class ContentHash {
public:
  // Mixes whole 8-byte words, then the leftover bytes one by one, then the length: 11 bytes make
  // one word, three single bytes and the number 11. The length marks where a piece ends, so "ab"
  // then "c" differs from "a" then "bc".
  void Add(const char* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word = 0;
      for (int b = 0; b < 8; ++b) {
        // Placing bytes by shifts gives the same word on any byte order; the unsigned cast stops
        // high bytes from spreading sign bits.
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i + b])) << (8 * b);
      }
      Mix(word);
    }
    for (; i < size; ++i) {
      Mix(static_cast<unsigned char>(data[i]));
    }
    Mix(size);
  }
  std::uint64_t Value() const { return state; }

private:
  void Mix(std::uint64_t word) {
    state ^= word;
    state *= 0x100000001b3ULL;
    // Multiplying carries changes only towards higher bits; this folds them back into the low
    // ones.
    state ^= state >> 29;
  }
  std::uint64_t state = 0xcbf29ce484222325ULL;
};

} // namespace

std::string RunVersion::Content(const std::filesystem::path& root) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) {
      files.push_back(std::filesystem::relative(it->path(), root, ec));
    }
  }
  // Directory iteration has no set order, so without the sort the same folder could hash
  // differently.
  std::sort(files.begin(), files.end());
  ContentHash hash;
  std::vector<char> bytes;
  for (const auto& file : files) {
    const std::string name = file.generic_string();
    hash.Add(name.data(), name.size());
    std::ifstream in(root / file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    hash.Add(bytes.data(), bytes.size());
  }
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
  return text;
}

std::string RunVersion::Build() {
#ifdef NDEBUG
  std::string build = "release";
#else
  std::string build = "debug";
#endif
#if defined(__SANITIZE_ADDRESS__)
  build += "+asan";
#endif
#if defined(__clang__)
  // Clang is tested first because it defines __GNUC__ as well.
  build += " clang " __clang_version__;
#elif defined(__GNUC__)
  build += " gcc " __VERSION__;
#endif
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Where /proc/self/exe cannot be read, as on systems other than Linux, the text ends with the
  // compiler.
  if (!ec) {
    const auto size = std::filesystem::file_size(self, ec);
    const auto time = std::filesystem::last_write_time(self, ec);
    if (!ec) {
      const auto seconds =
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(time).time_since_epoch())
              .count();
      build += ", " + std::to_string(size) + " bytes, written at " + std::to_string(seconds);
    }
  }
  return build;
}

} // namespace app
