#pragma once
// The outcome of a platform operation that can fail for reasons outside the program
// (files, folders, processes): empty error means success.
#include <string>
#include <utility>

namespace engine {

struct PlatformResult {
  // Readable and complete: names the file or program and the system's reason.
  std::string Error;

  bool Ok() const { return Error.empty(); }
  explicit operator bool() const { return Ok(); }

  static PlatformResult Success() { return {}; }
  static PlatformResult Failure(std::string error) { return PlatformResult{std::move(error)}; }
};

}  // namespace engine
