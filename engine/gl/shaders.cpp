#include "engine/gl/shaders.h"

namespace brio::gl::shaders {

// Distance fog, shared by every fragment stage that draws into the world: uFog holds the
// distances in front of the camera where it starts and where it is whole, and 1 when it is on.
#define BRIO_FOG_GLSL                                                               \
  "uniform vec3 uFogColor;\n"                                                       \
  "uniform vec3 uFog;\n"                                                            \
  "float fogAmount(float depth) {\n"                                                \
  "  return uFog.z * clamp((depth - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
  "}\n"

// The world bends away from the camera beyond _Dist, for every vertex stage that draws into the
// world; camera space is left-handed, +Z forward.
#define BRIO_BEND_GLSL                         \
  "uniform float _CurvatureX;\n"               \
  "uniform float _CurvatureY;\n"               \
  "uniform float _Dist;\n"                     \
  "vec4 bend(vec4 view) {\n"                   \
  "  float d = max(view.z - _Dist, 0.0);\n"    \
  "  view.x += _CurvatureX * d * d;\n"         \
  "  view.y -= _CurvatureY * d * d;\n"         \
  "  return view;\n"                           \
  "}\n"

// Built in variants, so that a pixel pays only for what reaches it: LIT for meshes the sun lights,
// BLOB_SHADOWS (with LIT) for those a blob shadow can fall on, FOG for those reaching into the fog,
// TEXTURED for those with a texture. The light is worked out at the vertices: per pixel it is a
// product, and only a blob shadow, which falls across faces, is worked out per pixel.
const char* const kLitVertex = BRIO_BEND_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Merged scenery carries each mesh's colour here; other meshes leave it white.
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform float uTiling;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
// The vertex's colour times the light reaching it (all of it, when no blob shadow can fall here).
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vDepth;
#endif
#ifdef BLOB_SHADOWS
out vec3 vWorld;
// The light a blob shadow takes away in part: the ambient's share and the sun's.
out vec3 vAmbient;
out vec3 vSun;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 view = bend(uView * world);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vColor = aColor * uColor;
#ifdef LIT
  // Sky light from above, less from the ground below.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 sun = uSunColor * max(dot(n, uSunDirection), 0.0);
#ifdef BLOB_SHADOWS
  vAmbient = ambient;
  vSun = sun;
  vWorld = world.xyz;
#else
  vColor.rgb *= ambient + sun;
#endif
#endif
#ifdef TEXTURED
  // Tiled surfaces take their coordinates from the world, projected along the normal's main
  // axis, so that every face shows the texture at the same scale.
  if (uTiling > 0.0) {
    vec3 a = abs(n);
    vec2 p = (a.y >= a.x && a.y >= a.z) ? world.xz : (a.x >= a.z ? world.zy : world.xy);
    vUv = p / uTiling;
  } else {
    vUv = aUv;
  }
#endif
#ifdef FOG
  vDepth = view.z;
#endif
  gl_Position = uProjection * view;
}
)";

const char* const kLitFragment = BRIO_FOG_GLSL R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
#ifdef FOG
in float vDepth;
#endif
#ifdef BLOB_SHADOWS
in vec3 vWorld;
in vec3 vAmbient;
in vec3 vSun;
// Cast straight down: capsules from A to B (xyz), radius in A.w, strength in B.w.
uniform int uShadowCount;
uniform vec4 uShadowA[4];
uniform vec4 uShadowB[4];
uniform float uShadowFade[4];
// Where any of them can reach (x and z from, x and z to), to spare the rest of the mesh.
uniform vec4 uShadowReach;

// How much sunlight reaches this point past the blob shadows, 0 to 1.
float sunlight(vec3 p) {
  float lit = 1.0;
  if (p.x < uShadowReach.x || p.z < uShadowReach.y || p.x > uShadowReach.z || p.z > uShadowReach.w) return lit;
  for (int i = 0; i < 4; ++i) {
    if (i >= uShadowCount) break;
    vec3 a = uShadowA[i].xyz, b = uShadowB[i].xyz;
    float h = 0.5 * (a.y + b.y) - p.y;
    if (h <= 0.0) continue;
    vec2 ab = b.xz - a.xz, ap = p.xz - a.xz;
    float t = clamp(dot(ap, ab) / max(dot(ab, ab), 0.0001), 0.0, 1.0);
    float d = length(ap - ab * t);
    // Wider and fainter the higher the caster is.
    float r = uShadowA[i].w * (1.0 + 0.3 * h);
    lit *= 1.0 - (1.0 - smoothstep(0.3 * r, r, d)) * uShadowB[i].w * clamp(1.0 - h / uShadowFade[i], 0.0, 1.0);
  }
  return lit;
}
#endif
out vec4 fragColor;

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uMainTex, vUv);
#endif
  vec3 c = base.rgb;
#ifdef BLOB_SHADOWS
  float shade = sunlight(vWorld);
  c *= vAmbient * (0.75 + 0.25 * shade) + vSun * shade;
#endif
#ifdef FOG
  c = mix(c, uFogColor, fogAmount(vDepth));
#endif
  fragColor = vec4(c, base.a);
}
)";

// The sky: a grid over the screen at the far plane. Untextured, its gradient is worked out at the
// grid's points and blended between them, which leaves each pixel a copy; a textured sky looks up
// its texture per pixel.
const char* const kSkyVertex = R"(
uniform mat3 uCameraRotation;
uniform vec2 uTanHalfFov;
uniform vec2 uRotation;  // cos and sin of the sky's turn
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform int uColumns;
uniform int uRows;
out vec2 vNdc;
out vec3 vColour;
vec3 direction(vec2 ndc) {
  vec3 d = normalize(uCameraRotation * vec3(ndc * uTanHalfFov, 1.0));
  return vec3(uRotation.x * d.x - uRotation.y * d.z, d.y, uRotation.y * d.x + uRotation.x * d.z);
}
void main() {
  // Two triangles a cell, six points each.
  const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
  int cell = gl_VertexID / 6;
  ivec2 at = ivec2(cell % uColumns, cell / uColumns) + corners[gl_VertexID % 6];
  vec2 p = vec2(at) / vec2(uColumns, uRows) * 2.0 - 1.0;
  vNdc = p;
  float y = direction(p).y;
  vColour = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uBelow, min(-y * 4.0, 1.0));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
in vec3 vColour;
#ifdef TEXTURED
uniform mat3 uCameraRotation;
uniform vec2 uTanHalfFov;
uniform vec2 uRotation;
uniform vec3 uTop;
uniform sampler2D uMainTex;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec3 d = normalize(uCameraRotation * vec3(vNdc * uTanHalfFov, 1.0));
  d = vec3(uRotation.x * d.x - uRotation.y * d.z, d.y, uRotation.y * d.x + uRotation.x * d.z);
  vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
  fragColor = vec4(texture(uMainTex, uv).rgb * uTop, 1.0);
#else
  fragColor = vec4(vColour, 1.0);
#endif
}
)";

// Particles arrive as world-space quads; the world bends under them as under the lit meshes.
const char* const kParticleVertex = BRIO_BEND_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 view = bend(uView * vec4(aPosition, 1.0));
  vCorner = aCorner;
  vColor = aColor;
  vDepth = view.z;
  gl_Position = uProjection * view;
}
)";

// uShape: 0 a soft puff, 1 a spark with a white-hot core, 2 a flat flake. Sparks add their light,
// so fog fades them out; the others take the fog's colour as lit meshes do.
const char* const kParticleFragment = BRIO_FOG_GLSL R"(
in vec2 vCorner;
in vec4 vColor;
in float vDepth;
uniform float uShape;
out vec4 fragColor;
void main() {
  float fog = fogAmount(vDepth);
  float r = dot(vCorner, vCorner);
  if (uShape > 1.5) {
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
    return;
  }
  float a = clamp(1.0 - r, 0.0, 1.0);
  if (a <= 0.0) discard;
  a *= a;
  if (uShape > 0.5) {
    fragColor = vec4(mix(vColor.rgb, vec3(1.0), a * a), vColor.a * a * (1.0 - fog));
    return;
  }
  fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a * a);
}
)";

// Positions in pixels from the bottom-left corner of the target.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
// 1 for a one-channel texture whose red is the coverage of white (WebGL 2 has no swizzle).
uniform float uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage) * vColor;
}
)";

}  // namespace brio::gl::shaders
