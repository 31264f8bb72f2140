#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/physics/triangle_mesh_asset.h"

namespace engine {
namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("velka_physics_" + name);
  std::ofstream(path) << text;
  return path.string();
}

TEST(TriangleMeshFile, ReadsVerticesAndFansPolygonsIntoTriangles) {
  const std::string file = WriteFile("quad.obj",
                                     "# a quad and a triangle\n"
                                     "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\n"
                                     "vn 0 0 -1\n"
                                     "f 1//1 2//1 3//1 4//1\n"
                                     "f -4 -2 -1\n");
  const TriangleMeshResult result = LoadTriangleMeshObj(file);
  ASSERT_TRUE(result.Mesh) << result.Error;
  EXPECT_EQ(result.Mesh->Vertices.size(), 4u);
  EXPECT_EQ(result.Mesh->Indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 3}));
  std::filesystem::remove(file);
}

TEST(TriangleMeshFile, ReportsTheFileAndLineOfWhatIsWrong) {
  struct Case {
    const char* Text;
    const char* Expected;
  } cases[] = {{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", ":3: face corner '3'"},
               {"v 0 0\n", ":1: a vertex needs three numbers"},
               {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", ":4: a face needs at least three corners"},
               {"v 0 0 0\n", "no triangles"}};
  for (const Case& c : cases) {
    const std::string file = WriteFile("bad.obj", c.Text);
    const TriangleMeshResult result = LoadTriangleMeshObj(file);
    EXPECT_FALSE(result.Mesh);
    EXPECT_NE(result.Error.find(file), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(c.Expected), std::string::npos) << result.Error;
    std::filesystem::remove(file);
  }
  EXPECT_NE(LoadTriangleMeshObj("/nonexistent.obj").Error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace engine
