/*
 * Passes each input line to the automation server and writes its answer before reading on. The
 * quit test comes before the read, so a command that quits is still answered and no further line
 * is awaited.
 */
#include "app/automation_stream.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/game_runtime.h"
#include "engine/automation/automation_server.h"

namespace app {

void ServeAutomation(GameRuntime& runtime, std::istream& in, std::ostream& out,
                     const std::function<bool()>& afterAnswer) {
  std::string line;
  while (!runtime.QuitRequested() && std::getline(in, line)) {
    // A blank line gets no answer and does not run afterAnswer.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << runtime.Automation().Handle(line) << "\n";
    out.flush();
    if (afterAnswer && !afterAnswer()) break;
  }
}

}  // namespace app
