/*
 * Builds a fixed test scene from a few helpers: materials first, then the room and its furniture,
 * the lights and candle, the camera, and last the canvas. Every object is created in the engine
 * passed in, and the returned struct only points at the components that callers may want to read
 * or change. Sizes and positions are constants, so each build places things alike.
 */
#include "tests/app/window/lit_room_scene.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The default emission is black, so a material does not glow unless a colour is passed.
engine::MaterialRef MakeMaterial(const std::string& name, Color color, Color emission = {0, 0, 0, 1}) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->emission = emission;
  return m;
}

// The position is the centre of the box and the scale its full size, so a box standing on the
// floor needs a y of half its height.
engine::SceneObject* Box(engine::Engine& e, const std::string& name, Vector3 position, Vector3 scale,
                         const engine::MaterialRef& material, const std::string& mesh = "box") {
  engine::SceneObject* o = e.CreateObject(name);
  o->GetTransform().SetLocalPosition(position);
  o->GetTransform().SetLocalScale(scale);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetMesh(mesh);
  r->material = material;
  return o;
}

engine::Light* AddLight(engine::Engine& e, const std::string& name, engine::LightType type, Vector3 position,
                        Vector3 euler, Color color, float intensity, float range) {
  engine::SceneObject* o = e.CreateObject(name);
  o->GetTransform().SetLocalPosition(position);
  o->GetTransform().SetLocalEulerAngles(euler);
  auto* l = o->AddComponent<engine::Light>();
  l->type = type;
  l->color = color;
  l->intensity = intensity;
  l->range = range;
  return l;
}

// Both anchors are set to the same point, so the parent's size does not stretch the element and
// sizeDelta is its actual width and height. The position is an offset from that anchor point.
engine::RectTransform* Place(engine::SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

}  // namespace

// The engine's objects own the components behind the returned pointers, so the caller must not
// delete them or use them after the scene is gone.
LitRoomScene LitRoomScene::Build(engine::Engine& e) {
  LitRoomScene scene;
  auto plaster = MakeMaterial("plaster", {0.62f, 0.58f, 0.52f, 1});
  auto boards = MakeMaterial("boards", {0.42f, 0.30f, 0.20f, 1});
  auto wood = MakeMaterial("wood", {0.5f, 0.33f, 0.2f, 1});
  auto cloth = MakeMaterial("cloth", {0.30f, 0.08f, 0.08f, 1});
  auto bulb = MakeMaterial("bulb", {1, 0.9f, 0.7f, 1}, {1.0f, 0.85f, 0.6f, 1});

  // A room 8 m wide, 3 m high and 10 m deep; the camera stands near the front wall.
  Box(e, "floor", {0, -0.05f, 3}, {8, 0.1f, 10}, boards);
  // Floor and ceiling are 0.1 thick and centred 0.05 outside the room, so their inner faces lie
  // exactly at y = 0 and y = 3. The walls are offset in the same way.
  Box(e, "ceiling", {0, 3.05f, 3}, {8, 0.1f, 10}, plaster);
  Box(e, "wall_left", {-4.05f, 1.5f, 3}, {0.1f, 3, 10}, plaster);
  Box(e, "wall_right", {4.05f, 1.5f, 3}, {0.1f, 3, 10}, plaster);
  Box(e, "wall_front", {0, 1.5f, -2.05f}, {8, 3, 0.1f}, plaster);
  // The far wall with a dark doorway: two wall pieces and a lintel.
  Box(e, "wall_back_left", {-2.5f, 1.5f, 8.05f}, {3, 3, 0.1f}, plaster);
  // The left piece covers x from -4 to -1 and this one from 1 to 4, which leaves an opening 2 m
  // wide.
  Box(e, "wall_back_right", {2.5f, 1.5f, 8.05f}, {3, 3, 0.1f}, plaster);
  // Spans y from 2.2 to 3.0, so the doorway below it is 2.2 m high.
  Box(e, "lintel", {0, 2.6f, 8.05f}, {2, 0.8f, 0.1f}, plaster);
  // Runs from z = 8 to z = 12, joining the room's floor to the corridor's end wall.
  Box(e, "corridor_floor", {0, -0.05f, 10}, {2, 0.1f, 4}, boards);
  Box(e, "corridor_end", {0, 1.5f, 12.05f}, {2, 3, 0.1f}, plaster);

  // Reaches from y = 2.15, the centre of the bulb, up to 3.05 inside the ceiling, so no gap shows
  // at either end.
  Box(e, "lamp_cord", {0, 2.6f, 3.5f}, {0.02f, 0.9f, 0.02f}, wood);
  Box(e, "table", {0, 0.75f, 3.5f}, {1.6f, 0.08f, 0.9f}, wood);
  for (float x : {-0.7f, 0.7f}) {
    // The legs stand on the floor and end at 0.72, slightly inside the table top, whose underside
    // is at 0.71.
    for (float z : {3.15f, 3.85f}) Box(e, "table_leg", {x, 0.36f, z}, {0.08f, 0.72f, 0.08f}, wood);
  }
  Box(e, "wardrobe", {-3.3f, 1.1f, 6}, {1.2f, 2.2f, 0.7f}, wood);
  Box(e, "bed", {2.8f, 0.3f, 5.5f}, {2, 0.6f, 2.6f}, cloth);
  Box(e, "chair", {-1.4f, 0.45f, 3.2f}, {0.5f, 0.9f, 0.5f}, wood);
  Box(e, "vase", {0.45f, 0.95f, 3.6f}, {0.18f, 0.3f, 0.18f}, cloth, "cylinder");

  // A warm lamp hanging over the table, with its bulb glowing.
  scene.Lamp = AddLight(e, "lamp", engine::LightType::Point, {0, 2.1f, 3.5f}, {0, 0, 0}, {1, 0.78f, 0.5f, 1}, 4.0f, 6.5f);
  // The bulb is centred just above the point light, which lies within its 0.08 radius. Its
  // emission makes it look lit by itself, whatever light falls on it.
  Box(e, "bulb", {0, 2.15f, 3.5f}, {0.16f, 0.16f, 0.16f}, bulb, "sphere");
  // A cold spot in the corridor beyond the doorway.
  engine::Light* spot = AddLight(e, "corridor_spot", engine::LightType::Spot, {0, 2.9f, 10.5f}, {60, 0, 0},
                                 {0.55f, 0.65f, 1, 1}, 3.0f, 6);
  spot->spotAngle = 55;
  // Only the rotation matters for the direction of a directional light, not its position. The low
  // intensity keeps the lamp dominant.
  AddLight(e, "moonlight", engine::LightType::Directional, {0, 5, 0}, {50, -30, 0}, {0.5f, 0.55f, 0.8f, 1}, 0.07f, 1);

  engine::SceneObject* candle = e.CreateObject("candle_flame");
  // Just above the table top, whose upper face is at y = 0.79.
  candle->GetTransform().SetLocalPosition({-0.3f, 0.82f, 3.4f});
  auto* flame = candle->AddComponent<engine::ParticleSystem>();
  // At 40 particles a second living 0.6 s each, about 24 are alive once the flame has settled, so
  // a picture taken right after the build shows fewer.
  flame->emissionRate = 40;
  flame->startLifetime = 0.6f;
  flame->startSpeed = 0.25f;
  flame->spread = 12;
  flame->startSize = 0.06f;
  flame->startColor = {1, 0.65f, 0.25f, 0.9f};

  engine::SceneObject* cameraObject = e.CreateObject("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetLocalPosition({0.6f, 1.65f, -1.4f});
  cameraObject->GetTransform().SetLocalEulerAngles({12, -4, 0});
  scene.Camera = cameraObject->AddComponent<engine::Camera>();
  scene.Camera->fieldOfView = 62;
  scene.Camera->backgroundColor = {0.01f, 0.01f, 0.015f, 1};
  scene.Vignette = cameraObject->AddComponent<engine::PostEffect>();

  engine::SceneObject* canvasObject = e.CreateObject("canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::RectTransform>();

  // Created before the texts under the same canvas, so that it is drawn behind them.
  engine::SceneObject* panel = e.CreateObject("panel", canvasObject);
  // Anchored to the middle of the canvas's top edge, so a negative y moves down. Taking positions
  // as centres, the panel spans 35 to 265 below the edge and holds the title at 55 to 165 and the
  // subtitle at 165 to 235.
  Place(panel, {0.5f, 1}, {0, -150}, {900, 230});
  scene.Panel = panel->AddComponent<engine::Image>();
  scene.Panel->color = {0, 0, 0, 0.45f};

  engine::SceneObject* title = e.CreateObject("title", canvasObject);
  Place(title, {0.5f, 1}, {0, -110}, {800, 110});
  scene.Title = title->AddComponent<engine::Text>();
  scene.Title->text = "Day 1";
  scene.Title->fontSize = 84;
  scene.Title->bold = true;
  scene.Title->color = {0.9f, 0.86f, 0.78f, 1};

  engine::SceneObject* subtitle = e.CreateObject("subtitle", canvasObject);
  Place(subtitle, {0.5f, 1}, {0, -200}, {800, 70});
  scene.Subtitle = subtitle->AddComponent<engine::Text>();
  // Cyrillic text makes the renderer need glyphs beyond the Latin ones in the title.
  scene.Subtitle->text = "День первый";
  scene.Subtitle->fontSize = 48;
  scene.Subtitle->color = {0.75f, 0.7f, 0.62f, 1};

  engine::SceneObject* bar = e.CreateObject("stamina_bar", canvasObject);
  // Anchored to the canvas's lower left corner, so the offsets count right and up from there.
  Place(bar, {0, 0}, {260, 70}, {400, 36});
  scene.Bar = bar->AddComponent<engine::Image>();
  scene.Bar->color = {0.75f, 0.1f, 0.08f, 0.9f};
  // The fill method and amount take effect with the Filled type; at 0.5, 200 of the bar's 400
  // units of width are drawn.
  scene.Bar->type = engine::ImageType::Filled;
  scene.Bar->fillMethod = engine::FillMethod::Horizontal;
  scene.Bar->SetFillAmount(0.5f);
  return scene;
}

}  // namespace testing_support
