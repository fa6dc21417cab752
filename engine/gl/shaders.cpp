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
// BLOB_SHADOWS (with LIT) for those a blob shadow can fall on, FOG for those reaching into the fog.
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
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
#ifdef BLOB_SHADOWS
out vec3 vWorld;
#endif
void main() {
  vColor = aColor;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 view = bend(uView * world);
  vNormal = uNormalMatrix * aNormal;
#ifdef BLOB_SHADOWS
  vWorld = world.xyz;
#endif
  // Tiled surfaces take their coordinates from the world, projected along the normal's main
  // axis, so that every face shows the texture at the same scale.
  if (uTiling > 0.0) {
    vec3 a = abs(vNormal);
    vec2 p = (a.y >= a.x && a.y >= a.z) ? world.xz : (a.x >= a.z ? world.zy : world.xy);
    vUv = p / uTiling;
  } else {
    vUv = aUv;
  }
  vDepth = view.z;
  gl_Position = uProjection * view;
}
)";

const char* const kLitFragment = BRIO_FOG_GLSL R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#ifdef BLOB_SHADOWS
in vec3 vWorld;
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
  vec4 base = texture(uMainTex, vUv) * uColor * vColor;
  vec3 c = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
#ifdef BLOB_SHADOWS
  float shade = sunlight(vWorld);
#else
  float shade = 1.0;
#endif
  // Sky light from above, less from the ground below.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y) * (0.75 + 0.25 * shade);
  c *= ambient + uSunColor * (max(dot(n, uSunDirection), 0.0) * shade);
#endif
#ifdef FOG
  c = mix(c, uFogColor, fogAmount(vDepth));
#endif
  fragColor = vec4(c, base.a);
}
)";

// One triangle that covers the screen, at the far plane.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat3 uCameraRotation;
uniform vec2 uTanHalfFov;
uniform float uRotation;
uniform vec4 uTint;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform float uHasTexture;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
  vec3 d = normalize(uCameraRotation * vec3(vNdc * uTanHalfFov, 1.0));
  float c = cos(uRotation), s = sin(uRotation);
  d = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
  vec3 gradient = d.y >= 0.0 ? mix(uHorizon, uTint.rgb, sqrt(d.y)) : mix(uHorizon, uBelow, min(-d.y * 4.0, 1.0));
  vec3 colour = gradient;
  // The trigonometry is the costly part of the whole-screen pass: only for a textured sky.
  if (uHasTexture > 0.5) {
    vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    colour = texture(uMainTex, uv).rgb * uTint.rgb;
  }
  fragColor = vec4(colour, 1.0);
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
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace brio::gl::shaders
