/*
 * One macro list drives both the declaration of the GL function pointers and their loading, so the
 * two cannot drift apart. GlFunctions expands the list into members, Load expands it again into
 * lookups, and the rest of the window code reaches the result through Gl(). The order matters: a
 * context must be current before Load, Load must succeed before any member is called, and Unload
 * belongs before the context is destroyed. The loaded flag is shared state that destructors of GPU
 * owners consult, because they may run after the context has gone.
 */
#pragma once
// GlFunctions: the OpenGL 3.3 core entry points the frontend draws with, loaded from the driver
// through SDL once a context is current. Nothing else in the window calls GL through a linker
// symbol, so the executable needs no GL loader library and runs on any libGL SDL can open.
#include <string>

#include <GL/glcorearb.h>

namespace app::window {

// (pointer type, member name, GL symbol)
#define VELKA_GL_FUNCTIONS(X)                                                       \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                                     \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                               \
  X(PFNGLGETERRORPROC, GetError, glGetError)                                        \
  X(PFNGLENABLEPROC, Enable, glEnable)                                              \
  X(PFNGLDISABLEPROC, Disable, glDisable)                                           \
  X(PFNGLCLEARPROC, Clear, glClear)                                                 \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                  \
  X(PFNGLCLEARDEPTHPROC, ClearDepth, glClearDepth)                                  \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                        \
  X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc)                                     \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)             \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                     \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                     \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                        \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                     \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                               \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                  \
  X(PFNGLFINISHPROC, Finish, glFinish)                                              \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                   \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)          \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                  \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                  \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                  \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                         \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                         \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)       \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                            \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                  \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                            \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                            \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                         \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                               \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                            \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                         \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                            \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                               \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                         \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                  \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)          \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                     \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                     \
  X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                     \
  X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                     \
  X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                     \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                  \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv)                \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                               \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                               \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                         \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                  \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                         \
  X(PFNGLTEXPARAMETERIVPROC, TexParameteriv, glTexParameteriv)                      \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                      \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                      \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                   \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                   \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)    \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)          \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)       \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)       \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)

// The members are plain function pointers, so gl.BindTexture(...) is an indirect call straight
// into the driver with no wrapper, no error check and no test for null. To use another GL
// function, add one line to the list above with its pointer type, the member name and the exact GL
// symbol; the member and its lookup both follow from it. Each added entry also becomes a
// requirement, since Load fails when the driver does not supply it.
struct GlFunctions {
// Turns one list entry into one member and ignores the symbol: the entry for glClear becomes
// "PFNGLCLEARPROC Clear = nullptr;". The null start value means a call made before Load goes
// through a null pointer instead of a random address. The macro is undefined right after use, so
// it does not leak into the files that include this header.
#define VELKA_GL_MEMBER(type, member, symbol) type member = nullptr;
  // No semicolon follows, because each expanded entry already ends with its own.
  VELKA_GL_FUNCTIONS(VELKA_GL_MEMBER)
#undef VELKA_GL_MEMBER

  // Loads every entry point from the current context. False with the first missing symbol in
  // `error`; the table is then unusable.
  bool Load(std::string& error);
  // True only between a successful Load and the next Unload or failed Load. Owners of GPU objects
  // ask this before deleting them, as FrameTarget and MeshCache do in their destructors. It says
  // nothing about whether the context is current on the calling thread. Unload clears just this
  // flag and keeps the pointers, so a non-null member is no proof that GL may be called.
  bool IsLoaded() const { return _loaded; }
  // The context is going away: GPU objects freed after this are freed with it, not one by one.
  void Unload() { _loaded = false; }

 private:
  // Set as the last step of Load, after every lookup has succeeded, so a partly filled table is
  // not reported as loaded.
  bool _loaded = false;
};

// The process's table; loaded by the window after it made its context current.
GlFunctions& Gl();

}  // namespace app::window
