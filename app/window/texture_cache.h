#pragma once
// TextureCache: pictures (PNG, JPEG, TGA, BMP via stb_image) as GL textures, loaded once per
// path. A picture that cannot be read is logged once and drawn as plain white, so a missing
// asset shows as an untextured surface instead of stopping the frame.
#include <map>
#include <string>

namespace app::window {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Needs a current context; creates the white texture.
  void Initialize();
  // The texture of the picture at an absolute path; White() when it cannot be loaded.
  unsigned Get(const std::string& path);
  // A 1 × 1 white texture: plain colour fills sample it.
  unsigned White() const { return _white; }

  // RGBA8 rows from the bottom up. With mipmaps the texture filters smoothly when minified.
  static unsigned CreateRgba(int width, int height, const unsigned char* pixels, bool mipmaps);
  // One byte per pixel, read by shaders as white with that alpha (glyph atlases).
  static unsigned CreateAlpha(int width, int height, const unsigned char* pixels);
  static void Destroy(unsigned texture);

 private:
  std::map<std::string, unsigned> _textures;
  unsigned _white = 0;
};

}  // namespace app::window
