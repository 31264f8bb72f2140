#pragma once
// LitRoomScene: a small dark room built in code for the frontend's tests and benchmark — floor,
// walls and ceiling of boxes, a table with a candle (a particle flame), a warm ceiling lamp with
// an emissive bulb, a cold spot light over the far doorway, faint moonlight, a camera tagged
// MainCamera with a vignette, and a canvas with two texts (Latin and Cyrillic) and two images
// (a plain panel and a half-filled bar).
#include "engine/math/types.h"

namespace engine {
class Engine;
class Camera;
class Light;
class PostEffect;
class Text;
class Image;
}  // namespace engine

namespace testing_support {

struct LitRoomScene {
  engine::Camera* Camera = nullptr;
  engine::PostEffect* Vignette = nullptr;
  engine::Light* Lamp = nullptr;
  engine::Text* Title = nullptr;     // "Day 1", upper middle
  engine::Text* Subtitle = nullptr;  // "День первый", under the title
  engine::Image* Panel = nullptr;    // a dark translucent panel behind the texts
  engine::Image* Bar = nullptr;      // red, filled horizontally to half, lower left

  // Builds the room in the engine's active scene.
  static LitRoomScene Build(engine::Engine& engine);
};

}  // namespace testing_support
