/*
 * Exercises the primitive meshes, the OBJ and material loaders, camera lookup and projection, and
 * the particle life cycle. The loader tests write small files below the system temp folder and
 * read them back, expecting a null result and a telling error text for bad input. The camera and
 * particle tests register the render component types, then build objects in their own TestWorld.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component_registry.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/particle_system.h"
#include "engine/render/register.h"
#include "tests/support/test_world.h"

using namespace engine;

TEST(Meshes, EveryPrimitiveTriangleFacesOutward) {
  for (const char* name : {"box", "sphere", "capsule", "cylinder"}) {
    PrimitiveType type;
    ASSERT_TRUE(PrimitiveFromName(name, type));
    auto mesh = GetPrimitiveMesh(type);
    ASSERT_FALSE(mesh->indices.empty()) << name;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      Vector3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
              c = mesh->positions[mesh->indices[i + 2]];
      // The cross product is the normal given by the winding, and a + b + c is three times the
      // triangle's centre, so a positive dot product means the normal points away from the origin.
      // For (1,0,0), (0,1,0), (0,0,1) the normal is (1,1,1) and the result 3; swapping two corners
      // gives -3. A triangle without area gives 0 and fails too.
      ASSERT_GT(math::Dot(math::Cross(b - a, c - a), a + b + c), 0.0f) << name << " triangle " << i / 3;
    }
  }
  PrimitiveType type;
  EXPECT_FALSE(PrimitiveFromName("teapot", type));
}

TEST(Meshes, ObjLoaderFansPolygonsAndReportsTheLineOfABadFace) {
  auto dir = std::filesystem::temp_directory_path() / "velka_obj_test";
  std::filesystem::create_directories(dir);
  {
    // The inner scope closes both streams, so the text is on disk before the loader opens the
    // files.
    std::ofstream good(dir / "quad.obj");
    good << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n";
    std::ofstream bad(dir / "bad.obj");
    bad << "v 0 0 0\nv 1 0 0\nf 1 2 9\n";
  }
  std::string error;
  auto mesh = LoadObjMesh((dir / "quad.obj").string(), error);
  ASSERT_NE(mesh, nullptr) << error;
  // Four corners fan into two triangles, hence six indices.
  EXPECT_EQ(mesh->indices.size(), 6u);
  EXPECT_EQ(LoadObjMesh((dir / "bad.obj").string(), error), nullptr);
  // The face is the third line of bad.obj, and its index 9 exceeds the two vertices given.
  EXPECT_NE(error.find("bad.obj:3"), std::string::npos) << error;
  EXPECT_EQ(LoadObjMesh((dir / "missing.obj").string(), error), nullptr);
  EXPECT_NE(error.find("missing.obj"), std::string::npos);
}

TEST(Materials, BadFieldsAreReportedWithTheFileAndField) {
  auto dir = std::filesystem::temp_directory_path() / "velka_material_test" / "materials";
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "ok.json") << R"({"color": [0.5, 0.4, 0.3], "emission": [1, 0, 0, 1]})";
    std::ofstream(dir / "bad.json") << R"({"color": "red"})";
    std::ofstream(dir / "notex.json") << R"({"texture": "textures/none.png"})";
  }
  std::string error;
  auto ok = Material::Load((dir / "ok.json").string(), error);
  ASSERT_NE(ok, nullptr) << error;
  // The file gives only three colour numbers, so alpha must come out as 1.
  EXPECT_FLOAT_EQ(ok->color.a, 1.0f);
  EXPECT_FLOAT_EQ(ok->emission.r, 1.0f);
  EXPECT_EQ(Material::Load((dir / "bad.json").string(), error), nullptr);
  EXPECT_NE(error.find("color"), std::string::npos);
  EXPECT_EQ(Material::Load((dir / "notex.json").string(), error), nullptr);
  EXPECT_NE(error.find("missing picture"), std::string::npos);
}

TEST(Cameras, MainIsTheEnabledMainCameraAndAllAreOrderedByDepth) {
  RegisterRenderComponents(ComponentRegistry::Instance());
  testing_support::TestWorld world;
  SceneObject* a = world.Engine().CreateObject("overlay");
  Camera* overlay = a->AddComponent<Camera>();
  overlay->depth = 5;
  SceneObject* b = world.Engine().CreateObject("main");
  b->SetTag("MainCamera");
  Camera* main = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), main);
  // The overlay was created first, so creation order would give the opposite result.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{main, overlay}));
  b->SetActive(false);
  // The overlay is still active but lacks the tag, so it must not step in as main camera.
  EXPECT_EQ(Camera::Main(), nullptr);
  // A point straight ahead lands in the middle of the screen.
  b->SetActive(true);
  Vector3 p = main->WorldToScreenPoint({0, 0, 10}, 800, 600);
  EXPECT_NEAR(p.x, 400.0f, 1e-3f);
  EXPECT_NEAR(p.y, 300.0f, 1e-3f);
}

TEST(Particles, PlayEmitsStopEndsEmissionAndTheLastParticlesFadeOut) {
  RegisterRenderComponents(ComponentRegistry::Instance());
  testing_support::TestWorld world;
  SceneObject* o = world.Engine().CreateObject("sparks");
  auto* p = o->AddComponent<ParticleSystem>();
  p->Stop(true);  // it started on enable (play on awake)
  p->emissionRate = 60;
  p->startLifetime = 0.5f;
  world.Step(10);
  EXPECT_FALSE(p->IsPlaying());
  p->Play();
  world.Step(30);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_GT(p->Particles().size(), 10u);
  // Unlike Stop(true) above, a plain Stop leaves the living particles to run out their lifetime.
  p->Stop();
  EXPECT_TRUE(p->IsPlaying());  // living particles still show
  world.Step(40);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_TRUE(p->Particles().empty());
}
