#pragma once
// Replaces a file so that, whatever moment the process dies at, the file holds either all of the
// old bytes or all of the new ones: write a temporary file in the same folder, fsync it, rename it
// over the target, fsync the folder. A failed write leaves the old file as it was.
#include <filesystem>
#include <string_view>

#include "engine/platform/platform_result.h"

namespace engine {

class AtomicFileWriter {
 public:
  // Writes `bytes` as `path` (mode 0600), creating missing folders (mode 0700). On failure the
  // error names the file and the system's reason, and no temporary file is left behind.
  static PlatformResult Write(const std::filesystem::path& path, std::string_view bytes);

  // Deletes temporaries of `path` left by processes that died mid-write. Temporaries of live
  // processes are left alone, so two running games never delete each other's writes.
  static void RemoveStaleTemporaries(const std::filesystem::path& path);

  // "<name>.tmp-<pid>": one per process, so concurrent writers never share a temporary.
  static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace engine
