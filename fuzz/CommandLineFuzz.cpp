// Fuzz target for the command line: the input is split at NUL bytes into arguments.
// Any arguments give options or a clear error, never a crash; the values of --pref are
// parsed as the game saves them and checked against the game's own content.
#include "CommandLine.h"
#include "PrefCheck.h"
#include "PrefText.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  std::string error;
  const auto options = app::ParseCommandLine(args, error);
  if (!options) {
    return 0;
  }
  for (const auto& [key, text] : options->prefs) {
    (void)app::ParsePref(key, text, std::nullopt);
    (void)app::RefuseForContent(key, text, COMMANDO_CONTENT_DIR);
  }
  return 0;
}
