#pragma once
// VelkaProcess: the real `velka` executable started with --automation, talked to as a tool
// would: one command line written to its stdin, one answer line read back from its stdout. Its
// log (stderr) goes to a file, so a chatty run cannot block on a full pipe.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace testing_support {

class VelkaProcess {
 public:
  VelkaProcess() = default;
  ~VelkaProcess();
  VelkaProcess(const VelkaProcess&) = delete;
  VelkaProcess& operator=(const VelkaProcess&) = delete;

  // Starts `executable arguments...` with `environment` ("NAME=value") added to this process's.
  // False with the reason when it cannot be started.
  bool Start(const std::string& executable, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment, const std::string& logFile, std::string& error);
  // Sends one command and waits for its answer line; false when the process ended or did not
  // answer within `timeoutSeconds` (`answer` then holds what was read).
  bool Ask(const std::string& command, std::string& answer, int timeoutSeconds = 300);
  // The answer parsed; a null Value when there was none or it is not JSON.
  engine::Value AskValue(const std::string& command, int timeoutSeconds = 300);
  // Closes its stdin and waits for it to end: the exit code, -1 when it was killed by a signal.
  int Finish();

 private:
  pid_t _pid = -1;
  int _toChild = -1;
  int _fromChild = -1;
  std::string _pending;  // read past the last answer line
};

}  // namespace testing_support
