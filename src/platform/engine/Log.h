#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log of the whole run. Every line carries the frame number and the game
// time at which it was written, read from the engine current on the writing thread
// (frame 0 at time 0 where none is). The player never sees it: it goes to standard error
// or to a file, and tests capture it with LogCapture.
class Log {
public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Where lines go besides captures: standard error (on by default) and a file.
  static void ToStandardError(bool on);
  static bool ToFile(const std::filesystem::path& file);
  static void CloseFile();

  // "[frame 12 t=0.200] error: text", the form every line takes.
  static std::string Format(LogLevel level, std::string_view text);
};

// Collects every line written while it lives (nested captures each see all lines).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  std::string Joined() const;
  void Clear() { lines.clear(); }

private:
  friend class Log;
  std::vector<std::string> lines;
  // When true the lines still reach standard error and the file as well.
  bool passThrough = false;

public:
  void PassThrough(bool on) { passThrough = on; }
};

} // namespace engine
