/*
 * Writes stamped log lines to standard error, an optional file and the registered captures. Info,
 * Warning and Error go through Write, which formats the line and hands it out under the one mutex
 * that also guards the switches and the capture list. A LogCapture registers itself for as long as
 * it lives.
 */
#include "platform/engine/Log.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::ofstream file;
  std::vector<LogCapture*> captures;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Info:
    return "info";
  case LogLevel::Warning:
    return "warning";
  case LogLevel::Error:
    return "error";
  }
  return "info";
}

} // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

std::string Log::Format(LogLevel level, std::string_view text) {
  std::uint64_t frame = 0;
  double gameTime = 0.0;
  // Without an engine the line is still written, stamped with frame 0 and time 0.000.
  if (const Engine* engine = Engine::Find()) {
    frame = engine->clock.frame;
    gameTime = engine->clock.gameTime;
  }
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[frame %llu t=%.3f] %s: ", static_cast<unsigned long long>(frame), gameTime,
                LevelName(level));
  // Only the stamp is bound to the fixed buffer; the text is appended to a string, so its length
  // is not cut.
  std::string line = stamp;
  line.append(text);
  return line;
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  const std::string line = Format(level, text);
  bool silenced = false;
  // Every capture gets the line, even after one has silenced it; a single capture without
  // passThrough keeps it from standard error and the file.
  for (LogCapture* capture : s.captures) {
    capture->lines.push_back(line);
    if (!capture->passThrough) {
      silenced = true;
    }
  }
  if (silenced) {
    return;
  }
  if (s.toStderr) {
    std::cerr << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
}

void Log::ToStandardError(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

bool Log::ToFile(const std::filesystem::path& file) {
  std::lock_guard lock(State().mutex);
  auto& s = State();
  // An open stream refuses a second open, so the earlier file is closed first. If the new one
  // fails to open, no file is written to.
  s.file.close();
  s.file.open(file, std::ios::out | std::ios::app);
  return s.file.is_open();
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& v = State().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one. The stamp is searched
// too, so "error" matches each line of that level.
std::size_t LogCapture::Count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

std::string LogCapture::Joined() const {
  std::string all;
  for (const auto& l : lines) {
    all += l;
    all += '\n';
  }
  return all;
}

} // namespace engine
