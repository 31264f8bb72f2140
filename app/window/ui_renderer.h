#pragma once
// UiRenderer: the screen interface over the 3-D picture — canvases by sort order (lowest first),
// and inside each its graphics parents before children, siblings in order, which is the order
// the pointer hit-test reads backwards. Images draw as plain or picture-filled rectangles
// (filled types cut by their fill amount), texts from DejaVu Sans glyph atlases; each with its
// draw colour (own colour × control tint × group alpha).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/font_face.h"
#include "app/window/ui_batch.h"

namespace engine {
class Canvas;
class Graphic;
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace app::window {

class TextureCache;

class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures) : _textures(textures) {}
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Loads the fonts (a missing font is logged and texts are not drawn) and the batch's shader;
  // false only when the shader cannot be built.
  bool Initialize(std::string& error);
  // Over the bound framebuffer of width × height pixels.
  void Draw(int width, int height);

  int LastGraphicCount() const { return _lastGraphicCount; }

  // The regular face first, then the bold one; the first file that exists of each list is used.
  static std::vector<std::string> FontCandidates(bool bold);

 private:
  void DrawCanvas(engine::Canvas& canvas);
  void Collect(engine::SceneObject& object, std::vector<engine::Graphic*>& out) const;
  void DrawImage(const engine::Image& image);
  void DrawText(const engine::Text& text, float canvasScale);
  unsigned AtlasTexture(const GlyphAtlas& atlas);

  TextureCache& _textures;
  UiBatch _batch;
  std::unique_ptr<FontFace> _regular;
  std::unique_ptr<FontFace> _bold;
  std::map<const GlyphAtlas*, unsigned> _atlasTextures;
  std::vector<engine::Graphic*> _graphics;
  int _lastGraphicCount = 0;
};

}  // namespace app::window
