#pragma once
// The GLSL 330 core programs of the frontend. Colours in scenes are display (sRGB) colours;
// the lit and particle programs light in linear space and convert back, so light falls off
// the way the eye expects and a dim lamp does not turn surfaces muddy.
namespace app::window::shaders {

// Meshes: per-pixel lighting from up to MAX_LIGHTS lights, texture, emission and fog.
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
// Camera-facing particle quads, expanded on the CPU; soft round sprites.
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
// A full-screen triangle that darkens the edges (no vertex buffer: built from gl_VertexID).
extern const char* const VIGNETTE_VERTEX;
extern const char* const VIGNETTE_FRAGMENT;
// Screen-interface triangles in pixels, bottom-left origin.
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace app::window::shaders
