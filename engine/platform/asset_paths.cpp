/*
 * Finds the assets folder on disk and brings written asset paths into one relative form. Root
 * gathers the environment value, the executable's folder and the source tree, and FindRoot chooses
 * among them. Normalize works on the text alone and does not look at the disk.
 */
#include "engine/platform/asset_paths.h"

#include <vector>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload makes a path that cannot be examined count as no folder instead of
  // throwing.
  return !path.empty() && std::filesystem::is_directory(path, error);
}

std::filesystem::path Tidy(const std::filesystem::path& path) { return path.lexically_normal(); }

}  // namespace

std::filesystem::path AssetPaths::FindRoot(std::string_view environmentValue,
                                           const std::filesystem::path& executableFolder,
                                           const std::filesystem::path& sourceAssets) {
  if (!environmentValue.empty()) {
    std::filesystem::path fromEnvironment{std::string(environmentValue)};
    if (IsFolder(fromEnvironment)) return Tidy(fromEnvironment);
    LogWarning("VELKA_ASSETS=" + std::string(environmentValue) + " is not a folder; looking for assets elsewhere");
  }
  if (!executableFolder.empty()) {
    for (const char* relative : {"assets", "../assets", "../../assets", "../../../assets",
                                 "../share/velka-house/assets"}) {
      std::filesystem::path candidate = executableFolder / relative;
      if (IsFolder(candidate)) return Tidy(candidate);
    }
  }
  // Returned without a look at the disk, so the caller can get a folder that does not exist.
  return Tidy(sourceAssets);
}

std::filesystem::path AssetPaths::Root() {
  const char* environment = std::getenv("VELKA_ASSETS");
  return FindRoot(environment ? environment : "", ExecutableFolder(),
                  std::filesystem::path(VELKA_SOURCE_DIR) / "assets");
}

std::filesystem::path AssetPaths::StreamingAssets() { return Root() / "StreamingAssets"; }

std::filesystem::path AssetPaths::ExecutableFolder() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty result makes FindRoot skip the candidates beside the executable.
  return error ? std::filesystem::path{} : executable.parent_path();
}

std::string AssetPaths::Normalize(std::string_view assetPath) {
  std::string path(assetPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Runs after the backslashes are turned, so one leading slash test covers both kinds; a colon in
  // second place catches drive paths such as "C:/x".
  if (path.empty() || path.front() == '/' || (path.size() > 1 && path[1] == ':')) return {};
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Refuses every "..", even one that would stay inside the folder: "a/../b" gives an empty
    // result.
    if (part == "..") return {};
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Drops just one leading "assets", so "assets/assets/a.png" becomes "assets/a.png".
  if (!parts.empty() && parts.front() == "assets") parts.erase(parts.begin());
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

}  // namespace engine
