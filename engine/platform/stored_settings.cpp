/*
 * Holds integer settings in a map in memory and moves them to and from one text file as a whole.
 * Opening a store reads the file through ReadSettingsBytes, and Load turns its outcome into
 * values, an empty start or a call to SetAside. Setters touch only the map and _dirty; Save is the
 * step that writes the map back. _damagedFileInPlace links the two halves: while a bad file could
 * not be moved away, Save refuses to replace it. A global pointer set by SetCurrent gives other
 * code the active store.
 */
#include "engine/platform/stored_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/atomic_file_writer.h"

namespace engine {
namespace {

// Borrowed, not owned: null until SetCurrent, and reset by the destructor of the store it points
// to.
std::atomic<StoredSettings*> g_current{nullptr};

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Bytes counts only when What is Read, since a failure midway can leave part of the file in it.
// Problem is worded to follow the file's path in a log line.
struct FileRead {
  enum class Outcome { Read, Missing, FolderUnusable, Unreadable } What = Outcome::Read;
  std::string Bytes;
  std::string Problem;
};

FileRead ReadSettingsBytes(const std::filesystem::path& path) {
  FileRead read;
  // O_NONBLOCK so that a FIFO planted at the path cannot hang the start-up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int error = errno;
    // ENOENT is the normal first start and ENOTDIR means a parent in the path is not a folder, so
    // neither leaves a file to keep. Other errors, such as EACCES, may hide real settings, so Load
    // tries to set the file aside.
    read.What = error == ENOENT ? FileRead::Outcome::Missing
                : error == ENOTDIR ? FileRead::Outcome::FolderUnusable
                                   : FileRead::Outcome::Unreadable;
    read.Problem = "cannot be read (" + SystemReason(error) + ")";
    return read;
  }
  struct stat info {};
  // Checking the open descriptor, not the path, ties the answer to the very file that is read
  // below.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    read.What = FileRead::Outcome::Unreadable;
    read.Problem = "cannot be read (not a regular file)";
  } else if (static_cast<uint64_t>(info.st_size) > SETTINGS_FILE_MAX_BYTES) {
    read.What = FileRead::Outcome::Unreadable;
    read.Problem = "is damaged (" + std::to_string(info.st_size) + " bytes, over the " +
                   std::to_string(SETTINGS_FILE_MAX_BYTES) + "-byte limit)";
  } else {
    char buffer[4096];
    for (;;) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      // A signal interrupted the read before data arrived, which calls for a retry.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        read.What = FileRead::Outcome::Unreadable;
        read.Problem = "cannot be read (" + SystemReason(errno) + ")";
        break;
      }
      if (got == 0) break;
      // Appending before the check lets Bytes pass the limit by at most one buffer, 4096 bytes.
      read.Bytes.append(buffer, static_cast<size_t>(got));
      // The file may grow while it is read; the limit holds all the same.
      if (read.Bytes.size() > SETTINGS_FILE_MAX_BYTES) {
        read.What = FileRead::Outcome::Unreadable;
        read.Problem = "is damaged (over the " + std::to_string(SETTINGS_FILE_MAX_BYTES) + "-byte limit)";
        break;
      }
    }
  }
  ::close(fd);
  return read;
}

// The stamp has 16 characters (8 for the date, T, 6 for the time, Z) and a resolution of one
// second, so SetAside must cope with equal names.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// Renames `from` to `to` only if `to` does not exist. Returns 0 or an errno value.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL means the filesystem lacks the flag, ENOSYS that the kernel lacks the call. Other
  // errors, EEXIST among them, are the real answer and go back to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Filesystems without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST) return EEXIST;
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path folder) {
  // With an empty folder _path stays empty, which is how Save recognises an in-memory store.
  if (!folder.empty()) {
    _path = std::move(folder) / FILE_NAME;
    Load();
  }
}

StoredSettings::~StoredSettings() {
  StoredSettings* self = this;
  // Clears the pointer only if this store is still the current one, so destroying an older store
  // leaves its successor in place.
  g_current.compare_exchange_strong(self, nullptr);
}

std::unique_ptr<StoredSettings> StoredSettings::Open(const std::filesystem::path& prefsDir) {
  std::filesystem::path folder = prefsDir.empty() ? DefaultFolder() : prefsDir;
  if (folder.empty()) {
    LogWarning("no home folder is known (HOME and XDG_DATA_HOME are unset): settings are kept in memory only; "
               "pass --prefs-dir DIR to keep them");
    return std::make_unique<StoredSettings>(std::filesystem::path{});
  }
  // A later change of working folder must not move the file.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return std::make_unique<StoredSettings>(error ? folder : absolute);
}

std::filesystem::path StoredSettings::DefaultFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / FOLDER_NAME;
  std::string home;
  // A relative HOME is treated like an unset one and leads to the password database.
  if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
    home = env;
  } else {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested. The
    // entry's strings live in `buffer`, hence the copy into `home`.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / ".local" / "share" / FOLDER_NAME;
}

// Falling back to the default does not store it, so HasKey stays false afterwards.
int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
  auto it = _values.find(std::string(key));
  return it == _values.end() ? defaultValue : it->second;
}

void StoredSettings::SetInt(std::string_view key, int value) {
  // try_emplace leaves an existing value alone, so the old value can still be compared. Setting 10
  // over 10 keeps the store clean, while a new key marks it dirty even with value 0.
  auto [it, inserted] = _values.try_emplace(std::string(key), value);
  if (inserted || it->second != value) {
    it->second = value;
    _dirty = true;
  }
}

bool StoredSettings::HasKey(std::string_view key) const { return _values.count(std::string(key)) != 0; }

void StoredSettings::DeleteKey(std::string_view key) {
  if (_values.erase(std::string(key)) != 0) _dirty = true;
}

void StoredSettings::DeleteAll() {
  // Must be tested before the clear; emptying an empty store leaves nothing to save.
  if (!_values.empty()) _dirty = true;
  _values.clear();
}

void StoredSettings::Load() {
  AtomicFileWriter::RemoveStaleTemporaries(_path);
  FileRead read = ReadSettingsBytes(_path);
  std::string problem;
  switch (read.What) {
    case FileRead::Outcome::Missing:
      return;
    case FileRead::Outcome::FolderUnusable:
      // Nothing exists to keep; the first Save reports why the folder cannot be used.
      LogError("settings file " + _path.string() + " " + read.Problem + "; starting with empty settings");
      return;
    case FileRead::Outcome::Unreadable:
      problem = read.Problem;
      break;
    case FileRead::Outcome::Read: {
      SettingsFileParse parsed = ParseSettingsFile(read.Bytes);
      if (parsed.Ok()) {
        // _dirty stays false, as the map now matches the file.
        _values = std::move(parsed.Values);
        return;
      }
      problem = "is damaged (" + parsed.Error + ")";
      break;
    }
  }
  SetAside(problem, " and the settings start empty");
}

bool StoredSettings::SetAside(const std::string& problem, std::string_view consequence) {
  std::string base = _path.string() + ".corrupt-" + UtcStamp();
  int error = EEXIST;
  std::filesystem::path target;
  // Only a taken name leads to another try: the plain stamp first, then endings "-2" up to "-100".
  // Any other result ends the loop.
  for (int attempt = 1; attempt <= 100 && error == EEXIST; ++attempt) {
    target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    error = RenameWithoutReplacing(_path, target);
  }
  if (error == 0) {
    _setAsidePath = target;
    _damagedFileInPlace = false;
    LogError("settings file " + _path.string() + " " + problem + "; it was set aside as " + target.string() +
             std::string(consequence));
    return true;
  }
  if (error == ENOENT) {
    // Removed by someone else in the meantime: nothing left to protect.
    _damagedFileInPlace = false;
    return false;
  }
  // Also reached when all 100 names were taken.
  _damagedFileInPlace = true;
  LogError("settings file " + _path.string() + " " + problem + " and could not be set aside (" +
           SystemReason(error) + "); the settings start empty and it will not be overwritten until it is moved");
  return false;
}

PlatformResult StoredSettings::Save() {
  if (!_dirty) return {};
  if (_path.empty()) {
    _dirty = false;
    return {};
  }
  // Tries the move again on each save with changes, as the obstacle may be gone by now.
  if (_damagedFileInPlace) SetAside("is damaged", "");
  // The flag is tested, not SetAside's result: that is also false when the file has vanished, and
  // then saving may go on.
  if (_damagedFileInPlace) {
    return PlatformResult::Failure("settings not saved: the damaged file " + _path.string() +
                                   " could not be set aside, so it is not overwritten");
  }
  PlatformResult written = AtomicFileWriter::Write(_path, FormatSettingsFile(_values));
  if (!written) {
    LogError("could not save settings (" + written.Error + "); the previous file is kept");
    return written;
  }
  // Cleared only after a good write, so a failed save is tried again by the next call.
  _dirty = false;
  return written;
}

StoredSettings& StoredSettings::Current() {
  if (StoredSettings* current = g_current.load()) return *current;
  static StoredSettings fallback{std::filesystem::path{}};
  static std::atomic<bool> warned{false};
  // exchange returns the old value, so only the first caller logs.
  if (!warned.exchange(true)) {
    LogWarning("StoredSettings::Current() used before the engine opened the settings: using an in-memory store");
  }
  return fallback;
}

void StoredSettings::SetCurrent(StoredSettings* settings) { g_current.store(settings); }

}  // namespace engine
