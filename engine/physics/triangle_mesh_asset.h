#pragma once
// TriangleMeshAsset: a designer field naming a mesh file under assets/ (Wavefront OBJ: "v x y z" and
// "f a b c ..." lines, polygons fanned into triangles). Vertices are read in the engine's axes; faces
// wind clockwise seen from their front. The file is loaded when the scene is read; a missing or
// broken file is reported there.
#include <memory>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

struct TriangleMeshAsset {
  std::string Path;  // as written in the scene, under assets/
  std::shared_ptr<const TriangleMesh> Mesh;
};

struct TriangleMeshResult {
  std::shared_ptr<const TriangleMesh> Mesh;  // null on failure
  std::string Error;                         // names the file and the line
};

TriangleMeshResult LoadTriangleMeshObj(const std::string& file);

template <>
struct FieldCodec<TriangleMeshAsset> {
  static const char* TypeName() { return "mesh"; }
  static bool Read(TriangleMeshAsset& out, const Value& v, FieldContext& ctx) {
    if (v.IsNull()) {
      out = {};
      return true;
    }
    if (!v.IsString()) return false;
    out.Path = v.AsString();
    const std::string file = ctx.ResolveAssetPath(out.Path);
    if (file.empty()) return true;  // the context reported the missing file
    TriangleMeshResult loaded = LoadTriangleMeshObj(file);
    if (!loaded.Mesh) ctx.Error(loaded.Error);
    out.Mesh = std::move(loaded.Mesh);
    return true;
  }
  static Value Write(const TriangleMeshAsset& v) { return Value(v.Path); }
  static void Remap(TriangleMeshAsset&, const RefRemap&) {}
};

}  // namespace engine
