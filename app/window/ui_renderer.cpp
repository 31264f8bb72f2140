/*
 * Walks the object tree of each active canvas every frame and turns its visible graphics into
 * textured triangles for one shared batch, which keeps their order. Draw opens and closes that
 * batch, and DrawImage and DrawText only append to it, so they belong between Begin and End.
 * Initialize must have succeeded first, since it prepares the batch and loads the two font faces.
 */
#include "app/window/ui_renderer.h"

#include <filesystem>

#include "app/window/fill_geometry.h"
#include "app/window/gl_functions.h"
#include "app/window/text_layout.h"
#include "app/window/texture_cache.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/asset_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace app::window {

UiRenderer::~UiRenderer() {
  // Deleting textures goes through the GL functions, which may never have been loaded. Only the
  // atlas textures are released here; the image textures come from _textures.
  if (!Gl().IsLoaded()) return;
  for (auto& [atlas, texture] : _atlasTextures) TextureCache::Destroy(texture);
}

std::vector<std::string> UiRenderer::FontCandidates(bool bold) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  return {(engine::AssetPaths::Root() / "fonts" / file).string(), "/usr/share/fonts/truetype/dejavu/" + file,
          "/usr/share/fonts/dejavu/" + file};
}

bool UiRenderer::Initialize(std::string& error) {
  if (!_batch.Initialize(error)) return false;
  for (bool bold : {false, true}) {
    std::string problem = "not found";
    std::unique_ptr<FontFace> face;
    for (const std::string& path : FontCandidates(bold)) {
      if (!std::filesystem::exists(path)) continue;
      // A file that exists but does not load does not end the search; the next path is tried.
      face = FontFace::Load(path, problem);
      if (face) break;
    }
    if (!face) {
      engine::LogError(std::string(bold ? "bold" : "regular") + " DejaVu Sans font: " + problem +
                       "; install fonts-dejavu-core or put the font in assets/fonts/");
    }
    (bold ? _bold : _regular) = std::move(face);
  }
  return true;
}

void UiRenderer::Draw(int width, int height) {
  _lastGraphicCount = 0;
  _batch.Begin(width, height);
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) DrawCanvas(*canvas);
  _batch.End();
}

// An inactive object ends the walk for its whole subtree. Nested canvases are walked through too,
// and DrawCanvas filters out their graphics afterwards.
void UiRenderer::Collect(engine::SceneObject& object, std::vector<engine::Graphic*>& out) const {
  if (!object.ActiveInHierarchy()) return;
  for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) out.push_back(g);
  for (engine::Transform* child : object.GetTransform().Children()) Collect(child->GetSceneObject(), out);
}

void UiRenderer::DrawCanvas(engine::Canvas& canvas) {
  _graphics.clear();
  Collect(canvas.GetSceneObject(), _graphics);
  const float scale = canvas.ScaleFactor();
  for (engine::Graphic* graphic : _graphics) {
    if (!graphic->IsDrawn()) continue;
    // A graphic under a nested canvas belongs to that canvas and is drawn in its turn.
    if (graphic->GetComponentInParent<engine::Canvas>(true) != &canvas) continue;
    if (graphic->DrawColor().a <= 0.0f) continue;
    if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
      DrawImage(*image);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
      DrawText(*text, scale);
    }
    // Counts the graphics that passed the checks above, even if nothing was added to the batch, as
    // with an empty text.
    ++_lastGraphicCount;
  }
}

void UiRenderer::DrawImage(const engine::Image& image) {
  const engine::RectTransform* rt = image.GetComponent<engine::RectTransform>();
  if (!rt) return;
  engine::Rect r = rt->ScreenRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  unsigned texture = _textures.White();
  if (!image.sprite.empty()) {
    std::string normalized = engine::AssetPaths::Normalize(image.sprite);
    if (!normalized.empty()) texture = _textures.Get((engine::AssetPaths::Root() / normalized).string());
  }
  const engine::Vector4 color = image.DrawColor();
  // A filled image at full amount is the whole rectangle, so it skips the triangulation.
  if (image.type != engine::ImageType::Filled || image.FillAmount() >= 1.0f) {
    _batch.AddQuad(texture, r.x, r.y, r.x + r.width, r.y + r.height, {0, 0}, {1, 1}, color);
    return;
  }
  std::vector<engine::Vector2> triangles =
      FillTriangles(r, image.fillMethod, image.fillOrigin, image.fillClockwise, image.FillAmount());
  // Texture coordinates follow the position within the full rectangle, so a partial fill cuts the
  // picture instead of squeezing it. With r.x = 100 and r.width = 200, a point at x = 150 gets u =
  // 0.25. The size check above keeps the divisors positive.
  auto vertex = [&](const engine::Vector2& p) {
    return UiVertex{p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}, color};
  };
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    _batch.AddTriangle(texture, vertex(triangles[i]), vertex(triangles[i + 1]), vertex(triangles[i + 2]));
  }
}

void UiRenderer::DrawText(const engine::Text& text, float canvasScale) {
  // A missing bold face falls back to the regular one, but a missing regular face leaves regular
  // texts undrawn.
  FontFace* face = text.bold && _bold ? _bold.get() : _regular.get();
  const engine::RectTransform* rt = text.GetComponent<engine::RectTransform>();
  if (!face || !rt || text.text.empty()) return;
  // The atlas is chosen for the size on screen: font size 20 at canvas scale 1.5 asks for 30
  // pixels.
  const float pixelSize = text.fontSize * canvasScale;
  if (pixelSize < 1.0f) return;
  const GlyphAtlas& atlas = face->AtlasFor(pixelSize);
  TextLayout layout = LayOutText(atlas, text.text, rt->ScreenRect(), pixelSize, text.alignment, text.wrap);
  if (layout.Quads.empty()) return;
  const unsigned texture = AtlasTexture(atlas);
  const engine::Vector4 color = text.DrawColor();
  for (const GlyphQuad& q : layout.Quads) {
    // V1 goes to the bottom edge and V0 to the top, because AddQuad takes the bottom-left corner
    // first.
    _batch.AddQuad(texture, q.Box.x, q.Box.y, q.Box.x + q.Box.width, q.Box.y + q.Box.height, {q.U0, q.V1},
                   {q.U1, q.V0}, color);
  }
}

// Uploads an atlas once and finds it again by its address, so an atlas must keep its address and
// bitmap while its entry exists.
unsigned UiRenderer::AtlasTexture(const GlyphAtlas& atlas) {
  auto it = _atlasTextures.find(&atlas);
  if (it != _atlasTextures.end()) return it->second;
  unsigned texture = TextureCache::CreateAlpha(atlas.Width, atlas.Height, atlas.Bitmap.data());
  _atlasTextures.emplace(&atlas, texture);
  return texture;
}

}  // namespace app::window
