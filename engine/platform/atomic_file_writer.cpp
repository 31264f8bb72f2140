/*
 * Replaces a file through a temporary beside it, passing each failure up as a PlatformResult.
 * Write creates the folders, fills and syncs the temporary, renames it over the target and then
 * syncs the folder; a failure before the rename leaves the target untouched.
 * RemoveStaleTemporaries depends on the name TemporaryPathFor builds, since it reads the process
 * id back out of it to learn whether the owner still runs. Nothing is kept in memory between
 * calls.
 */
#include "engine/platform/atomic_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view TEMP_MARK = ".tmp-";

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

PlatformResult FailureAt(std::string_view what, const std::filesystem::path& path, int error) {
  return PlatformResult::Failure(std::string(what) + " " + path.string() + ": " + SystemReason(error));
}

// Folder fsync makes a rename or a new entry durable; filesystems without it answer EINVAL.
PlatformResult SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FailureAt("cannot open folder", folder, errno);
  int result = ::fsync(fd);
  // Saved at once because close may overwrite errno. The value means something only when fsync
  // failed.
  int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL) return FailureAt("cannot sync folder", folder, error);
  return {};
}

// mkdir -p, syncing each parent that gained an entry so the new folders survive a power cut.
PlatformResult CreateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  // Collected from the deepest folder upwards until an existing one is found. For "a/b/c" with
  // only "a" present this holds "a/b/c", "a/b", and the reverse loop then creates "a/b" before
  // "a/b/c", syncing "a" and then "a/b".
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
    struct stat info {};
    if (::stat(at.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return PlatformResult::Failure("cannot create folder " + folder.string() +
                                                                 ": " + at.string() + " is not a folder");
      break;
    }
    if (errno != ENOENT) return FailureAt("cannot create folder", at, errno);
    missing.push_back(at);
    // The root is its own parent, so without this the loop would never end.
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is accepted because another process may have created the folder since the stat above.
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return FailureAt("cannot create folder", *it, errno);
    std::filesystem::path parent = it->parent_path();
    if (PlatformResult synced = SyncFolder(parent.empty() ? "." : parent); !synced) return synced;
  }
  return {};
}

// A write may take only part of the bytes, so the loop drops what was accepted and offers the
// rest; an interrupted call is repeated with nothing dropped.
PlatformResult WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return FailureAt("cannot write", path, errno);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

}  // namespace

std::filesystem::path AtomicFileWriter::TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  // += appends to the file name without adding a separator, so the temporary stays in the target's
  // folder, and rename cannot cross file systems.
  temp += std::string(TEMP_MARK) + std::to_string(::getpid());
  return temp;
}

PlatformResult AtomicFileWriter::Write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path folder = path.parent_path();
  if (PlatformResult created = CreateFolders(folder); !created) return created;

  std::filesystem::path temp = TemporaryPathFor(path);
  // O_NOFOLLOW: a symlink planted at the temporary name must not redirect the write.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return FailureAt("cannot create", temp, errno);

  PlatformResult result = WriteAll(fd, bytes, temp);
  // The data must be on disk before the rename, or a power cut could leave the new name pointing
  // at incomplete contents.
  if (result && ::fsync(fd) != 0) result = FailureAt("cannot sync", temp, errno);
  // close comes first in the condition so that the descriptor is released even after a failure,
  // while the earlier error is the one kept.
  if (::close(fd) != 0 && result) result = FailureAt("cannot close", temp, errno);
  if (result && ::rename(temp.c_str(), path.c_str()) != 0) result = FailureAt("cannot replace", path, errno);
  if (!result) {
    ::unlink(temp.c_str());
    return result;
  }
  return SyncFolder(folder.empty() ? "." : folder);
}

// Must not run while this process is writing the same path, because temporaries carrying its own
// id are deleted too.
void AtomicFileWriter::RemoveStaleTemporaries(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::string prefix = path.filename().string() + std::string(TEMP_MARK);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* digits = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    auto [stop, parseError] = std::from_chars(digits, end, pid);
    // The whole suffix must be a positive number: "12x" stops early and is skipped. Zero and
    // negatives must not reach kill, where they address process groups.
    if (parseError != std::errc() || stop != end || pid <= 0) continue;
    // Signal 0 delivers nothing and only tests for existence. EPERM means that the process exists
    // but belongs to someone else.
    bool alive = ::kill(pid, 0) == 0 || errno == EPERM;
    // A file with our own id is a leftover from an earlier process that had the same number.
    if (!alive || pid == ::getpid()) ::unlink(entry.path().c_str());
  }
}

}  // namespace engine
