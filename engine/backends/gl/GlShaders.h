#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace engine::glsl {

// The mesh program comes in variants chosen by defines, not by uniforms: a software
// rasteriser runs both sides of every branch. TEXTURE multiplies the colour by uTexture;
// LIT shades by the sun and the ambient light; SHADOWS (with LIT) darkens the sun's part by
// the shadow map. The shading is worked out at the corners and the fragments only
// interpolate it: the light is a wrapped diffuse term and a sky-over-ground ambient, both
// smooth over a surface, so only the shadow lookup and the fog are left per pixel.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
// Fog start in metres and 1 / (end - start); 0 turns the fog off.
uniform vec2 uFog;
out float vFog;
#ifdef LIT
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec3 vAmbientLight;
out vec3 vSunLight;
#endif
#ifdef TEXTURE
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec3 vLightSpace;
#endif
void main() {
  vec4 world = uWorld * vec4(aPosition, 1.0);
#ifdef TEXTURE
  vUv = aUv;
#endif
#ifdef LIT
  // Back faces are culled, so the normal faces the camera.
  vec3 n = normalize(uNormalMatrix * aNormal);
  float toLight = dot(n, uToLight);
  // Wrapped diffuse and a sky-over-ground ambient keep the shading soft and pastel.
  float diffuse = clamp((toLight + 0.25) / 1.25, 0.0, 1.0);
  vAmbientLight = uAmbient * (0.85 + 0.15 * n.y);
  vSunLight = uLightColour * diffuse * 0.75;
#endif
#ifdef SHADOWS
  // The light's projection is orthographic (w = 1): its map coordinates are linear. The
  // depth is biased more where the surface turns from the light.
  vLightSpace = (uLightViewProjection * world).xyz * 0.5 + 0.5;
  vLightSpace.z -= 0.0015 + 0.003 * (1.0 - clamp(toLight, 0.0, 1.0));
#endif
  gl_Position = uViewProjection * world;
  // Fog by the depth in view (clip w): linear over a triangle, so the fragments
  // interpolate it exactly, where the distance to the camera would need a root per pixel.
  vFog = (gl_Position.w - uFog.x) * uFog.y;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in float vFog;
#ifdef LIT
in vec3 vAmbientLight;
in vec3 vSunLight;
#endif
#ifdef TEXTURE
in vec2 vUv;
#endif
#ifdef SHADOWS
in vec3 vLightSpace;
#endif
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform vec3 uEmissive;
uniform sampler2DShadow uShadowMap;
uniform vec3 uFogColour;
out vec4 fragColour;

#ifdef SHADOWS
// One lookup: the map compares in hardware and filters the four nearest results, which
// softens the edge over a texel. (Each further lookup costs a software rasteriser about as
// much as the rest of the shading.) Outside the map its border compares as lit.
float shadowFactor() {
  float lit = texture(uShadowMap, vLightSpace);
  return vLightSpace.z > 1.0 ? 1.0 : lit;
}
#endif

void main() {
  vec4 base = uColour;
#ifdef TEXTURE
  base *= texture(uTexture, vUv);
#endif
  vec3 colour = base.rgb;
#if defined(SHADOWS)
  colour *= vAmbientLight + vSunLight * shadowFactor();
#elif defined(LIT)
  colour *= vAmbientLight + vSunLight;
#endif
  colour += uEmissive;
  fragColour = vec4(mix(colour, uFogColour, clamp(vFog, 0.0, 1.0)), base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uWorld;
void main() { gl_Position = uLightViewProjection * uWorld * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky is drawn after the opaque meshes at the far plane, so that the depth test leaves
// it only where no mesh is. It is a grid over the screen of kSkyColumns x kSkyRows cells
// (two triangles each, found from gl_VertexID) with its colour worked out at the corners:
// the gradient is smooth, so the fragments only interpolate it. The program is built with
// COLUMNS and ROWS defined as these.
inline constexpr int kSkyColumns = 8;
inline constexpr int kSkyRows = 32;
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColour;
const int kColumns = COLUMNS;
const int kRows = ROWS;
// The two triangles of a cell, as corner offsets.
const ivec2 kCorner[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
  int cell = gl_VertexID / 6;
  ivec2 corner = ivec2(cell % kColumns, cell / kColumns) + kCorner[gl_VertexID % 6];
  vec2 p = vec2(corner) / vec2(kColumns, kRows) * 2.0 - 1.0;
  vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vColour = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                         : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColour;
out vec4 fragColour;
void main() { fragColour = vec4(vColour, 1.0); }
)";

// One rounded rectangle per draw; uRect is x, y, width, height in pixels, top-left origin.
// Most rects are a plain colour and are drawn without EFFECTS; with it the colour is
// multiplied by uTexture (when uHasTexture), cut by the fills (uFill: 1 from the left, 2
// from the bottom, 3 clockwise from the top) and ringed by the outline, so that a plain
// rect's pixels pay for none of these.
inline constexpr const char* kUiVertex = R"(#version 330 core
uniform vec4 uRect;
uniform vec2 uTarget;
out vec2 vLocal;
out vec2 vUv;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) != 0 ? 1.0 : 0.0, (gl_VertexID & 2) != 0 ? 1.0 : 0.0);
  vec2 p = uRect.xy + corner * uRect.zw;
  vLocal = corner * uRect.zw;
  vUv = corner;
  gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColour;
uniform float uRadius;
uniform float uOpacity;
#ifdef EFFECTS
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uFill;
uniform float uFillAmount;
uniform float uOutline;
uniform vec4 uOutlineColour;
#endif
out vec4 fragColour;
void main() {
  vec2 half_ = uRect.zw * 0.5;
  vec2 q = abs(vLocal - half_) - half_ + uRadius;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  float coverage = clamp(0.5 - d, 0.0, 1.0);
#ifdef EFFECTS
  if (uFill == 1 && vUv.x > uFillAmount) discard;
  if (uFill == 2 && 1.0 - vUv.y > uFillAmount) discard;
  if (uFill == 3) {
    vec2 r = vUv - 0.5;
    float a = atan(r.x, -r.y) / 6.28318530718;
    if (a < 0.0) a += 1.0;
    if (a > uFillAmount) discard;
  }
#endif
  vec4 c = uColour;
#ifdef EFFECTS
  if (uHasTexture != 0) c *= texture(uTexture, vUv);
  if (uOutline > 0.0) c = mix(c, uOutlineColour, clamp(d + uOutline + 0.5, 0.0, 1.0));
#endif
  fragColour = vec4(c.rgb, c.a * coverage * uOpacity);
  if (fragColour.a <= 0.0) discard;
}
)";

inline constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uTarget;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition.x / uTarget.x * 2.0 - 1.0, 1.0 - aPosition.y / uTarget.y * 2.0, 0.0, 1.0);
}
)";

// With OUTLINE the atlas holds the outline's coverage in green, drawn under the letters.
inline constexpr const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColour;
uniform vec4 uOutlineColour;
out vec4 fragColour;
void main() {
#ifdef OUTLINE
  vec2 c = texture(uAtlas, vUv).rg;
  float letter = c.r * uColour.a;
  float under = c.g * uOutlineColour.a * (1.0 - letter);
  float a = letter + under;
  if (a <= 0.0) discard;
  fragColour = vec4((uColour.rgb * letter + uOutlineColour.rgb * under) / a, a);
#else
  float a = texture(uAtlas, vUv).r * uColour.a;
  if (a <= 0.0) discard;
  fragColour = vec4(uColour.rgb, a);
#endif
}
)";

}  // namespace engine::glsl
