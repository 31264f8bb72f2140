/*
 * Loads a baked mesh from disk or bakes and stores a new one. LoadOrBuild fingerprints the input,
 * reads the file and compares the fingerprint stored in it; a match returns at once, and the other
 * cases fall through to a single bake that differs only in the outcome it reports. The file
 * helpers return plain values instead of throwing on stream errors, so a disk problem costs a
 * bake, not the mesh.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_builder.h"

namespace engine {
namespace {

// A missing file and one that cannot be opened both give false, and LoadOrBuild then reports Built
// rather than a rebuild.
bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Empty on success, else why the file could not be written.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create folder '" + file.parent_path().string() + "': " + ec.message();
  // A name of its own per writer, so two processes baking the same scene never share a file.
  std::random_device random;
  // The temporary file sits beside the target because a rename cannot cross file systems.
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(random()) + std::to_string(random());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk shows in the stream state here, before
    // the old file is replaced.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return "cannot write '" + temporary.string() + "'";
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return "cannot replace '" + file.string() + "': " + ec.message();
  }
  return {};
}

}  // namespace

// The return after the switch covers a value cast from outside the enum. With no default case,
// compilers can warn when a new outcome is missing.
const char* ToString(NavMeshCacheOutcome outcome) {
  switch (outcome) {
    case NavMeshCacheOutcome::Reused: return "Reused";
    case NavMeshCacheOutcome::Built: return "Built";
    case NavMeshCacheOutcome::RebuiltStale: return "RebuiltStale";
    case NavMeshCacheOutcome::RebuiltCorrupt: return "RebuiltCorrupt";
    case NavMeshCacheOutcome::Failed: return "Failed";
  }
  return "Failed";
}

NavMeshCacheResult NavMeshCache::LoadOrBuild(const std::filesystem::path& file, const NavGeometry& geometry,
                                             const NavMeshSettings& settings) {
  NavMeshCacheResult result;
  const std::uint64_t expectedHash = NavMeshBuilder::SourceHash(geometry, settings);
  // Stays Built when there is nothing to read; the checks below change it to say why an existing
  // file was rejected.
  NavMeshCacheOutcome outcomeIfBuilt = NavMeshCacheOutcome::Built;
  std::vector<std::uint8_t> bytes;
  if (ReadFile(file, bytes)) {
    NavMeshLoadResult loaded = NavMesh::Deserialize(bytes);
    // Checked before the fingerprint, since a mesh that failed to load has no meaningful
    // SourceHash to compare.
    if (!loaded.Ok()) {
      LogWarning("navigation: cache '" + file.string() + "' is unreadable (" + loaded.Error + "); rebuilding it");
      outcomeIfBuilt = NavMeshCacheOutcome::RebuiltCorrupt;
    } else if (loaded.Mesh.SourceHash() != expectedHash) {
      LogInfo("navigation: cache '" + file.string() + "' was baked from other geometry or settings; rebuilding it");
      outcomeIfBuilt = NavMeshCacheOutcome::RebuiltStale;
    } else {
      result.Mesh = std::move(loaded.Mesh);
      result.Outcome = NavMeshCacheOutcome::Reused;
      return result;
    }
  }

  NavMeshBuildResult built = NavMeshBuilder::Build(geometry, settings);
  // Outcome still has its default, Failed, on this return, and the existing cache file is left
  // untouched.
  if (!built.Ok()) {
    result.Error = std::move(built.Error);
    LogError("navigation: cannot bake '" + file.string() + "': " + result.Error);
    return result;
  }
  const std::string writeError = WriteFileAtomically(file, built.Mesh.Serialize());
  if (!writeError.empty()) LogWarning("navigation: mesh baked but not cached: " + writeError);
  result.Mesh = std::move(built.Mesh);
  result.Outcome = outcomeIfBuilt;
  return result;
}

}  // namespace engine
