#include "app/scene_check.h"

#include <ostream>

#include "app/register_all.h"

namespace app {

int RunSceneCheck(std::ostream& out, std::ostream& err) {
  RegisterAllComponents();
  (void)err;
  out << "scenes: no scene list yet\n";
  return 0;
}

}  // namespace app
