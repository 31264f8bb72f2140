#pragma once
#include <iosfwd>

namespace app {

// `velka --check-scenes`: every scene and template is loaded without running; exit code 0 only
// when there is no problem.
int RunSceneCheck(std::ostream& out, std::ostream& err);

}  // namespace app
