/*
 * Opens files for reading below a folder descriptor without letting the path lead out of it. Check
 * judges the text alone and is meant to run first; Open then asks the kernel to confine the
 * lookup, and turns to OpenByWalking when openat2 is not usable. Parts gives Check and the walk
 * the same view of where a path splits. Failures come back as readable text, and a returned
 * descriptor belongs to the caller.
 */
#include "engine/platform/confined_path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
// terminal from becoming the controlling one.
constexpr int READ_FLAGS = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

std::string Reason(int error) {
  if (error == EXDEV) return "it leads outside the folder";
  if (error == ELOOP) return "it goes through a symbolic link, which is not followed here";
  return std::error_code(error, std::generic_category()).message();
}

// Drops empty and "." parts, so "a/./b//c" gives "a", "b", "c". The parts are views into `path`
// and must not outlive its bytes.
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(pos, slash - pos);
    if (!part.empty() && part != ".") parts.push_back(part);
    pos = slash + 1;
  }
  return parts;
}

}  // namespace

std::string ConfinedPath::Check(std::string_view relativePath) {
  if (relativePath.empty()) return "the path is empty";
  if (relativePath.size() > MAX_BYTES) return "the path is longer than " + std::to_string(MAX_BYTES) + " bytes";
  if (relativePath.find('\0') != std::string_view::npos) return "the path contains a NUL byte";
  if (relativePath.front() == '/') return "absolute paths are refused; give a path relative to the folder";
  if (relativePath.find('\\') != std::string_view::npos) return "the path contains '\\'; separate folders with '/'";
  // Only a whole part equal to ".." is refused; a name such as "a..b" passes.
  for (std::string_view part : Parts(relativePath)) {
    if (part == "..") return "'..' is refused: the path must stay inside the folder";
  }
  // Reached by paths like "." or "./", which are not empty but have no parts left.
  if (Parts(relativePath).empty()) return "the path names the folder itself, not a file";
  return {};
}

int ConfinedPath::Open(int folderFd, std::string_view relativePath, std::string& problem) {
  // The system call needs a terminating NUL, which a string_view does not promise.
  std::string path(relativePath);
  // Zeroed because the kernel rejects values it does not expect in the fields left unset.
  open_how how{};
  how.flags = READ_FLAGS;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  int fd;
  // EAGAIN is retried as well as EINTR: openat2 reports it when a concurrent rename or mount keeps
  // it from proving that the lookup stayed inside.
  do {
    fd = static_cast<int>(::syscall(SYS_openat2, folderFd, path.c_str(), &how, sizeof how));
  } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
  if (fd >= 0) return fd;
  // Kernels before 5.6, or sandboxes that filter the call.
  if (errno == ENOSYS || errno == EPERM || errno == E2BIG) return OpenByWalking(folderFd, relativePath, problem);
  problem = Reason(errno);
  return -1;
}

bool ConfinedPath::KernelCheckAvailable() {
  // An invalid folder descriptor makes a working openat2 fail with EBADF without a lookup.
  open_how how{};
  how.flags = READ_FLAGS;
  how.resolve = RESOLVE_BENEATH;
  if (::syscall(SYS_openat2, -1, "x", &how, sizeof how) >= 0) return true;
  return errno == EBADF;
}

int ConfinedPath::OpenByWalking(int folderFd, std::string_view relativePath, std::string& problem) {
  std::vector<std::string_view> parts = Parts(relativePath);
  if (parts.empty()) {
    problem = "the path names the folder itself, not a file";
    return -1;
  }
  // `folderFd` stays the caller's and is never closed here; each folder opened on the way is
  // closed once the next open has been tried.
  int current = folderFd;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string part(parts[i]);
    if (part == "..") {
      if (current != folderFd) ::close(current);
      problem = "'..' is refused: the path must stay inside the folder";
      return -1;
    }
    bool last = i + 1 == parts.size();
    // Only the last part may be something other than a folder. O_NOFOLLOW covers just the final
    // component of a call, which is why each part gets its own openat.
    int flags = last ? READ_FLAGS | O_NOFOLLOW : O_RDONLY | O_CLOEXEC | O_DIRECTORY | O_NOFOLLOW;
    int next = ::openat(current, part.c_str(), flags);
    // Saved before close, which may change errno.
    int error = errno;
    if (current != folderFd) ::close(current);
    if (next < 0) {
      // O_NOFOLLOW|O_DIRECTORY on a symlink says ENOTDIR; tell the real reason.
      problem = Reason(error);
      if (!last && error == ENOTDIR) {
        problem = "'" + part + "' is not a folder (symbolic links are not followed here)";
      }
      return -1;
    }
    current = next;
  }
  return current;
}

}  // namespace engine
