// commando: the game's entry point. Reads the command line and runs the game.
#include "CommandLine.h"
#include "DesktopRunner.h"
#include "HeadlessRunner.h"

#include <iostream>

int main(int argc, char** argv) {
  // Leaves out the program's own name, argv[0].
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
    app::DesktopRunner desktop(*options);
    const int status = desktop.Run();
    // Only a missing window leads on to the headless run; other results of the window run are
    // final. With a screenshot asked for, the status is returned as well, since a run without a
    // window draws no frame to save.
    if (status != app::DesktopRunner::kNoWindow || !options->screenshot.empty()) {
      return status;
    }
    std::cerr << "commando: no window can be opened here; running headless instead\n";
  }
  app::HeadlessRunner runner(*options);
  return runner.Run();
}
