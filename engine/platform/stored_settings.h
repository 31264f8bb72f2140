#pragma once
// The player's stored settings: whole numbers by key ("lang", "Ad", "difficulty", "video.*"),
// kept in the text file `settings` (see settings_file.h) in the user's data folder.
//
// Reads always see the latest SetInt at once; the file changes only on Save(), which the engine
// also calls on a clean quit. A crash or kill loses unsaved changes but never damages the file.
// A file that cannot be read or is damaged is reported in the log, kept aside as
// `settings.corrupt-<UTC time>` with its original bytes, and the store starts empty.
//
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/platform_result.h"
#include "engine/platform/settings_file.h"

namespace engine {

class StoredSettings {
 public:
  static constexpr std::string_view FILE_NAME = "settings";
  // Folder name below $XDG_DATA_HOME (default ~/.local/share).
  static constexpr std::string_view FOLDER_NAME = "velka-house";

  // Opens the store kept in `folder` and reads its file now. The folder is created by the first
  // save that has something to write. An empty path makes an in-memory store that reads and
  // writes no file (Save succeeds with nothing to do).
  explicit StoredSettings(std::filesystem::path folder);
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // The store for a run: `prefsDir` is the --prefs-dir argument, empty for DefaultFolder().
  // Without a usable home folder the store is in-memory and a warning says so.
  static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& prefsDir = {});

  // $XDG_DATA_HOME/velka-house when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/velka-house (home from the password database when HOME is unset);
  // empty when no home folder is known.
  static std::filesystem::path DefaultFolder();

  // Keys are case-sensitive and may hold any bytes.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  // No-op when the key is absent.
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every entry, sorted by key (for the automation `prefs` command).
  const SettingsValues& All() const { return _values; }

  // Writes the file if anything changed since the last successful save; otherwise touches
  // nothing. On failure (full disk, read-only folder, ...) the error is logged and returned,
  // the previous file is left as it was, and the changes stay pending for the next Save.
  PlatformResult Save();

  bool HasUnsavedChanges() const { return _dirty; }
  // The settings file; empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return _path; }
  // Where a damaged file found when opening was moved; empty if there was none.
  const std::filesystem::path& SetAsidePath() const { return _setAsidePath; }

  // The process-wide store the engine opened at start-up. Before SetCurrent, an in-memory
  // store is returned (with a warning once) so that nothing writes to the user's real file.
  static StoredSettings& Current();
  // Not owning; the engine clears it (nullptr) before destroying the store. A destroyed
  // current store clears itself.
  static void SetCurrent(StoredSettings* settings);

 private:
  void Load();
  // Moves the file at _path aside under a new name and logs the outcome, `consequence` ending the
  // line; false when it was not moved.
  bool SetAside(const std::string& problem, std::string_view consequence);

  std::filesystem::path _path;
  SettingsValues _values;
  std::filesystem::path _setAsidePath;
  bool _dirty = false;
  // A damaged file is still at _path because it could not be moved: saving must not overwrite it.
  bool _damagedFileInPlace = false;
};

}  // namespace engine
