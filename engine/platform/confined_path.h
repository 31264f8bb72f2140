#pragma once
// Opening a file by a relative path that must stay inside one folder, whatever the path says:
// "..", absolute paths and symbolic links that lead out are refused, and nothing outside the
// folder is opened or even looked at.
#include <string>
#include <string_view>

namespace engine {

class ConfinedPath {
 public:
  // Longest relative path accepted, in bytes.
  static constexpr size_t MAX_BYTES = 4096;

  // Empty when `relativePath` may be looked up inside a folder; else why not. Refused without
  // touching the file system: empty paths, absolute paths, ".." parts, NUL bytes, backslashes
  // (the separator is '/') and paths over MAX_BYTES. "a/./b" and "a//b" are fine.
  static std::string Check(std::string_view relativePath);

  // Opens `relativePath` (already passed Check) below the open folder `folderFd` for reading,
  // non-blocking. The kernel (openat2 RESOLVE_BENEATH) keeps the lookup inside the folder,
  // following symbolic links only while they stay inside. Without openat2 this falls back to
  // OpenByWalking. Returns the descriptor, or -1 with `problem` set.
  static int Open(int folderFd, std::string_view relativePath, std::string& problem);

  // Whether Open can use the kernel check here, and so follow links that stay inside.
  static bool KernelCheckAvailable();

  // The fallback: walks the path one part at a time and follows no symbolic link at all.
  static int OpenByWalking(int folderFd, std::string_view relativePath, std::string& problem);
};

}  // namespace engine
