/*
 * Loads pictures into GL textures and keeps one per path, with a shared white texture standing in
 * for empty paths and unreadable files. Initialize has to run before Get, because Get hands out
 * and stores whatever _white holds at that moment. The static Create functions upload raw pixels
 * and record nothing, so their callers own the result and release it through Destroy; textures
 * from Get stay with the cache.
 */
#include "app/window/texture_cache.h"

#include <cstring>
#include <vector>

#include <stb_image.h>

#include "app/window/gl_functions.h"
#include "engine/core/log.h"

namespace app::window {

TextureCache::~TextureCache() {
  // Once the window has unloaded the GL functions there is nothing left to call.
  if (!Gl().IsLoaded()) return;
  for (auto& [path, texture] : _textures) {
    // Unreadable pictures are stored under their path as _white, so it is skipped here and deleted
    // once afterwards.
    if (texture != _white) Destroy(texture);
  }
  if (_white) Destroy(_white);
}

void TextureCache::Initialize() {
  if (_white) return;
  const unsigned char white[4] = {255, 255, 255, 255};
  _white = CreateRgba(1, 1, white, false);
}

unsigned TextureCache::Get(const std::string& path) {
  if (path.empty()) return _white;
  auto it = _textures.find(path);
  if (it != _textures.end()) return it->second;
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds, which the row size below
  // depends on.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  unsigned texture = _white;
  if (!pixels) {
    engine::LogError("picture " + path + " cannot be read (" + stbi_failure_reason() +
                     "); drawing it as plain white until the file is fixed");
  } else {
    // stb_image gives the top row first; GL's texture origin is the bottom row.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> flipped(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::memcpy(&flipped[row * static_cast<size_t>(height - 1 - y)], pixels + row * static_cast<size_t>(y), row);
    }
    stbi_image_free(pixels);
    texture = CreateRgba(width, height, flipped.data(), true);
  }
  // Failures are stored as well, so a bad file is neither read nor logged again on the next Get.
  _textures.emplace(path, texture);
  return texture;
}

unsigned TextureCache::CreateRgba(int width, int height, const unsigned char* pixels, bool mipmaps) {
  GlFunctions& gl = Gl();
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // GL's default minifying filter needs mipmaps; a texture with a single level must be given
  // GL_LINEAR or it counts as incomplete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

unsigned TextureCache::CreateAlpha(int width, int height, const unsigned char* pixels) {
  GlFunctions& gl = Gl();
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed bytes: under GL's default alignment of 4, a row 5 pixels wide would be read as
  // 8 bytes and the image would shear.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping stops linear filtering at one edge from blending in texels of the opposite edge.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampled as (1, 1, 1, coverage), so text and pictures share one shader.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  return texture;
}

void TextureCache::Destroy(unsigned texture) {
  GLuint t = texture;
  Gl().DeleteTextures(1, &t);
}

}  // namespace app::window
