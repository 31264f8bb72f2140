#pragma once
// One automation command sent in process, its answer parsed and expected to be {"ok":true,...}.
// Shared by the scene tests that drive a running game through the protocol.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/automation_server.h"
#include "engine/automation/json_line.h"

namespace testing_support {

inline engine::Value AskOk(engine::AutomationServer& server, const std::string& line) {
  engine::Value answer;
  std::string error;
  EXPECT_TRUE(engine::ParseJsonLine(server.Handle(line), answer, error)) << error;
  const engine::Value* ok = answer.Find("ok");
  EXPECT_TRUE(ok && ok->AsBool()) << line << " -> " << engine::ToJsonLine(answer);
  return answer;
}

}  // namespace testing_support
