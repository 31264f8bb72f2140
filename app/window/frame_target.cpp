/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer, and rebuilds all three when
 * the requested size changes. A frame calls Bind, draws, then PresentToWindow; BindForReading can
 * fetch the picture later because presenting leaves it intact. The calls need a loaded GL table
 * and its context.
 */
#include "app/window/frame_target.h"

#include "app/window/gl_functions.h"

namespace app::window {

FrameTarget::~FrameTarget() {
  // Once the table is unloaded the context takes the objects with it, so no GL call may be made
  // here.
  if (Gl().IsLoaded()) Release();
}

void FrameTarget::Release() {
  GlFunctions& gl = Gl();
  if (_framebuffer) gl.DeleteFramebuffers(1, &_framebuffer);
  if (_color) gl.DeleteTextures(1, &_color);
  if (_depth) gl.DeleteRenderbuffers(1, &_depth);
  // Zeroed names make a second Release harmless and force the next Bind to build anew.
  _framebuffer = _color = _depth = 0;
  _width = _height = 0;
}

bool FrameTarget::Bind(int width, int height) {
  GlFunctions& gl = Gl();
  if (_framebuffer && width == _width && height == _height) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
  }
  Release();
  gl.GenTextures(1, &_color);
  gl.BindTexture(GL_TEXTURE_2D, _color);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.GenRenderbuffers(1, &_depth);
  gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl.GenFramebuffers(1, &_framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    Release();
    return false;
  }
  // Recorded only after the completeness check, so a refused size is tried again on the next Bind.
  _width = width;
  _height = height;
  return true;
}

void FrameTarget::PresentToWindow() {
  GlFunctions& gl = Gl();
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination have the same size, so pixels are copied one to one; depth stays
  // behind.
  gl.BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BindForReading() const { Gl().BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer); }

}  // namespace app::window
