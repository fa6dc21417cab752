#include "engine/gl/shaders.h"

namespace brio::gl::shaders {

// The world bends away from the camera beyond _Dist; camera space is left-handed, +Z forward.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform float _CurvatureX;
uniform float _CurvatureY;
uniform float _Dist;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
  vec4 view = uView * (uModel * vec4(aPosition, 1.0));
  float d = max(view.z - _Dist, 0.0);
  view.x += _CurvatureX * d * d;
  view.y -= _CurvatureY * d * d;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vDepth = view.z;
  gl_Position = uProjection * view;
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  vec4 base = texture(uMainTex, vUv) * uColor;
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
  vec3 c = mix(base.rgb, base.rgb * light, uLit);
  float fog = uFog.z * clamp((vDepth - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(c, uFogColor, fog), base.a);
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
uniform float uHasTexture;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
  vec3 d = normalize(uCameraRotation * vec3(vNdc * uTanHalfFov, 1.0));
  float c = cos(uRotation), s = sin(uRotation);
  d = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
  vec3 zenith = uTint.rgb;
  vec3 horizon = mix(uTint.rgb, vec3(1.0), 0.55);
  vec3 gradient = d.y >= 0.0 ? mix(horizon, zenith, sqrt(d.y)) : mix(horizon, zenith * 0.5, min(-d.y * 4.0, 1.0));
  vec3 colour = gradient;
  // The trigonometry is the costly part of the whole-screen pass: only for a textured sky.
  if (uHasTexture > 0.5) {
    vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    colour = texture(uMainTex, uv).rgb * uTint.rgb;
  }
  fragColor = vec4(colour, 1.0);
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
