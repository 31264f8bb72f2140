/*
 * Wraps a Detour mesh with point and path queries and converts it to and from a checksummed byte
 * buffer. FromTileData is where tile bytes become a queryable mesh, and Deserialize ends there
 * once its header checks have passed. The tile bytes are kept beside the Detour object because
 * Serialize writes them out again. With no Detour object, queries return their empty result at
 * once.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/internal/detour_nav_mesh.h"
#include "engine/navigation/internal/fnv1a.h"

namespace engine {
namespace {

constexpr std::uint32_t FILE_MAGIC = 0x56414E56u;  // "VNAV" read as little-endian bytes
constexpr std::uint32_t FORMAT_VERSION = 1;
// Magic at offset 0, version at 4, source hash at 8, tile size at 16, checksum at 20; the tile
// starts at 28. Serialize and Deserialize both spell out this order, so change them together and
// raise FORMAT_VERSION.
constexpr size_t HEADER_SIZE = 4 + 4 + 8 + 4 + 8;
// Straight paths have at most one corner per corridor polygon plus the two ends, so this never truncates.
constexpr int MAX_CORNERS = internal::DetourNavMesh::MAX_PATH_POLYS + 2;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Shifting the value, lowest byte first, gives the same bytes whatever the byte order of the
  // machine.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Does no bounds check: the caller must know that offset + size lies within bytes. Each byte is
// widened to 64 bits before the shift, since shifting an int by 32 or more is undefined.
std::uint64_t GetLittleEndian(std::span<const std::uint8_t> bytes, size_t offset, int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes[offset + static_cast<size_t>(i)]) << (8 * i);
  return value;
}

// Covers the source hash as well as the tile, so a damaged hash reads as corruption, not as
// a mesh of some other input.
std::uint64_t Checksum(std::uint64_t sourceHash, std::span<const std::uint8_t> tileData) {
  internal::Fnv1a hash;
  hash.AddU64(sourceHash);
  hash.AddU64(tileData.size());
  hash.AddBytes(tileData);
  return hash.Value();
}

}  // namespace

// Defaulted here, where DetourNavMesh is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

NavMesh NavMesh::FromTileData(std::vector<std::uint8_t> tileData, std::uint64_t sourceHash, std::string& error) {
  NavMesh mesh;
  mesh._sourceHash = sourceHash;
  // No tile is a valid empty mesh, not an error, and it keeps its source hash.
  if (tileData.empty()) return mesh;
  mesh._detour = internal::DetourNavMesh::Create(tileData, error);
  // Returns a fresh mesh so that the source hash set above is dropped as well.
  if (!mesh._detour) return NavMesh();
  mesh._tileData = std::move(tileData);
  return mesh;
}

int NavMesh::PolygonCount() const { return _detour ? _detour->PolygonCount() : 0; }

std::optional<Vector3> NavMesh::FindNearestPoint(const Vector3& point, const Vector3& halfExtents) const {
  if (!_detour) return std::nullopt;
  const std::optional<internal::MeshLocation> location = _detour->FindNearest(point, halfExtents);
  if (!location) return std::nullopt;
  return location->Point;
}

NavPath NavMesh::CalculatePath(const Vector3& start, const Vector3& end, const Vector3& halfExtents) const {
  NavPath path;
  if (!_detour) return path;
  const std::optional<internal::MeshLocation> from = _detour->FindNearest(start, halfExtents);
  const std::optional<internal::MeshLocation> to = _detour->FindNearest(end, halfExtents);
  // Both ends must snap. This return and the two below hand back the path as constructed, and
  // Status is set only once there are corners.
  if (!from || !to) return path;
  const internal::PolyPath polys = _detour->FindPolyPath(*from, *to);
  if (polys.Polys.empty()) return path;
  path.Corners = _detour->StraightPath(from->Point, to->Point, polys.Polys, MAX_CORNERS);
  if (path.Corners.empty()) return path;
  path.Status = polys.Partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

// An empty mesh gives just the 28 header bytes, which Deserialize reads back as an empty mesh
// without error.
std::vector<std::uint8_t> NavMesh::Serialize() const {
  std::vector<std::uint8_t> out;
  out.reserve(HEADER_SIZE + _tileData.size());
  PutU32(out, FILE_MAGIC);
  PutU32(out, FORMAT_VERSION);
  PutU64(out, _sourceHash);
  PutU32(out, static_cast<std::uint32_t>(_tileData.size()));
  PutU64(out, Checksum(_sourceHash, _tileData));
  out.insert(out.end(), _tileData.begin(), _tileData.end());
  return out;
}

NavMeshLoadResult NavMesh::Deserialize(std::span<const std::uint8_t> bytes) {
  NavMeshLoadResult result;
  // Has to come first, because the header reads below are unchecked.
  if (bytes.size() < HEADER_SIZE) {
    result.Error = "navigation mesh data is truncated (" + std::to_string(bytes.size()) + " bytes)";
    return result;
  }
  if (GetLittleEndian(bytes, 0, 4) != FILE_MAGIC) {
    result.Error = "not navigation mesh data (wrong magic number)";
    return result;
  }
  const std::uint64_t version = GetLittleEndian(bytes, 4, 4);
  if (version != FORMAT_VERSION) {
    result.Error = "navigation mesh data has format version " + std::to_string(version) + ", expected " +
                   std::to_string(FORMAT_VERSION);
    return result;
  }
  const std::uint64_t sourceHash = GetLittleEndian(bytes, 8, 8);
  const std::uint64_t size = GetLittleEndian(bytes, 16, 4);
  const std::uint64_t checksum = GetLittleEndian(bytes, 20, 8);
  // Demands an exact match, so extra bytes at the end are refused as well as missing ones: a
  // 100-byte tile needs a buffer of exactly 128. The size field holds 32 bits, so the 64-bit sum
  // cannot overflow.
  if (bytes.size() != HEADER_SIZE + size) {
    result.Error = "navigation mesh data size " + std::to_string(bytes.size()) + " does not match its header (" +
                   std::to_string(HEADER_SIZE + size) + ")";
    return result;
  }
  const std::span<const std::uint8_t> tile = bytes.subspan(HEADER_SIZE);
  if (Checksum(sourceHash, tile) != checksum) {
    result.Error = "navigation mesh data is corrupt (checksum mismatch)";
    return result;
  }
  std::string error;
  // Copies the tile, since the span only borrows the caller's buffer while the mesh keeps its
  // bytes.
  result.Mesh = FromTileData(std::vector<std::uint8_t>(tile.begin(), tile.end()), sourceHash, error);
  if (!error.empty()) result.Error = "navigation mesh data is unusable: " + error;
  return result;
}

}  // namespace engine
