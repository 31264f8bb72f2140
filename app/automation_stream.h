#pragma once
// The automation protocol on a pair of streams: one command per line in, one answer line out,
// flushed at once, until the input ends or the game quits. The headless runner and the window
// both serve it; the window shows, between commands, the frames the last command drew.
#include <functional>
#include <iosfwd>

namespace app {

class GameRuntime;

// `afterAnswer` runs after each answer has been written; false ends the session (the window was
// closed).
void ServeAutomation(GameRuntime& runtime, std::istream& in, std::ostream& out,
                     const std::function<bool()>& afterAnswer = nullptr);

}  // namespace app
