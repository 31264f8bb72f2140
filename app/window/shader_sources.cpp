/*
 * Holds the GLSL text as vertex and fragment pairs that meet through their `v` variables: each
 * vertex stage passes positions, colours or texture coordinates on, and its fragment stage turns
 * them into a blended or lit colour. Attribute locations and uniform names are a contract with the
 * C++ side; UiBatch, for one, fills locations 0 to 2 and sets uScreenSize by name. A uniform
 * renamed only here fails silently, because ShaderProgram ignores names it cannot find.
 */
#include "app/window/shader_sources.h"

namespace app::window::shaders {

// Normals take their own matrix because uneven scaling in uModel would tilt them off the surface.
// They may leave here at any length; the fragment stage normalises them after interpolation.
const char* const LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// uLightCount must not exceed MAX_LIGHTS, as the loop indexes the arrays with it unchecked. Spot
// and point lights need a range above 0; at half the range the falloff is 0.75 * 0.75 / (1 +
// 6.25), about 0.08. A spot's inner cosine must be larger than its outer one, for example 0.94 (20
// degrees) against 0.87 (30 degrees), or smoothstep is undefined. The highlight is scaled by the
// diffuse term, so faces turned away get none. Fog with density 0.02 keeps about 37% of the lit
// colour at 50 metres.
const char* const LIT_FRAGMENT = R"(#version 330 core
const int MAX_LIGHTS = 8;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz; w: 0 spot, 1 directional, 2 point
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz: where it shines; w: range in metres
uniform vec4 uLightRadiance[MAX_LIGHTS];   // rgb: colour x intensity
uniform vec4 uLightCone[MAX_LIGHTS];       // x: cos outer half angle, y: cos inner
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

void main() {
  vec4 albedo = uColor * texture(uTexture, vUv);
  vec3 base = ToLinear(albedo.rgb);
  vec3 n = normalize(vNormal);
  // Seen from behind (a single-sided quad), light the side the viewer sees.
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  vec3 lit = ToLinear(uAmbient) * base;
  for (int i = 0; i < uLightCount; ++i) {
    int type = int(uLightPosition[i].w + 0.5);
    vec3 toLight;
    float attenuation = 1.0;
    if (type == 1) {
      toLight = -normalize(uLightDirection[i].xyz);
    } else {
      vec3 d = uLightPosition[i].xyz - vWorldPosition;
      float distance = length(d);
      toLight = d / max(distance, 1e-4);
      // Smooth to exactly zero at the range, so a light never pops at its edge.
      float x = distance / uLightDirection[i].w;
      float window = clamp(1.0 - x * x, 0.0, 1.0);
      attenuation = window * window / (1.0 + 25.0 * x * x);
      if (type == 0) {
        float c = dot(-toLight, normalize(uLightDirection[i].xyz));
        attenuation *= smoothstep(uLightCone[i].x, uLightCone[i].y, c);
      }
    }
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.06 * diffuse;
    lit += (base * diffuse + vec3(specular)) * uLightRadiance[i].rgb * attenuation;
  }
  lit += ToLinear(uEmission);
  float distance = length(uCameraPosition - vWorldPosition);
  float fog = exp(-(uFogDensity * distance) * (uFogDensity * distance));
  vec3 color = mix(ToLinear(uFogColor), lit, fog);
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)), albedo.a);
}
)";

// Positions must already be in world space, as there is no model matrix here.
const char* const PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPosition;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vWorldPosition = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha is full up to 0.35 from the centre, half at 0.675 and gone at 1, where the fragment is
// dropped. Fog also lowers alpha, so distant particles fade out instead of leaving fog-coloured
// discs.
const char* const PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPosition;
out vec4 fragColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
void main() {
  float edge = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  float distance = length(uCameraPosition - vWorldPosition);
  float fog = exp(-(uFogDensity * distance) * (uFogDensity * distance));
  fragColor = vec4(mix(uFogColor, vColor.rgb, fog), vColor.a * edge * fog);
}
)";

// Draw with three vertices: ids 0, 1 and 2 give (0,0), (2,0) and (0,2), hence clip corners
// (-1,-1), (3,-1) and (-1,3). The part on screen has vUv from 0 to 1.
const char* const VIGNETTE_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const VIGNETTE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform float uIntensity;  // 0..1
uniform float uSoftness;   // 0..1
uniform vec4 uColor;
uniform float uAspect;
void main() {
  // 0 at the centre, 1 in the corners, round on any aspect ratio.
  vec2 p = (vUv - 0.5) * vec2(uAspect, 1.0);
  float d = length(p) / length(vec2(uAspect, 1.0) * 0.5);
  float inner = mix(0.95, 0.2, uIntensity);
  float outer = inner + 0.05 + uSoftness;
  float amount = smoothstep(inner, outer, d) * clamp(uIntensity * 1.6, 0.0, 1.0);
  fragColor = vec4(uColor.rgb, amount * uColor.a);
}
)";

// On a 1280 by 720 screen, pixel (0,0) maps to clip (-1,-1) and (640,360) to the centre.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With the white texture this yields the plain vertex colour; with a CreateAlpha texture only
// alpha varies, which tints glyphs.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace app::window::shaders
