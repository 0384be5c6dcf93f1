// commando: the game's entry point. Reads the command line and runs the game.
#include "CommandLine.h"
#include "HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseCommandLine(args, error);
  if (!options) {
    std::cerr << "commando: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << app::HelpText();
    return 0;
  }
  if (!options->headless) {
    // The desktop window is not part of this build yet; the game runs headless.
    std::cerr << "commando: this build has no window yet; running headless\n";
    options->headless = true;
  }
  app::HeadlessRunner runner(*options);
  return runner.Run();
}
