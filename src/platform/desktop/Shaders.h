#pragma once

// The renderer's shaders (GLSL 3.30 core).
namespace desktop::shaders {

// Lit, textured geometry: the sun, ambient light from the sky above and the ground
// below, a darkening where an object meets the ground, exponential distance fog
// (density 0: none), and the fade into the haze towards the quality's draw distance;
// the texture's v runs from the top of the image. Point lights: the first
// uPixelLights lit per pixel, the next uVertexLights per vertex (coarser, cheaper).
// Grass bends: uBend moves the top of a unit shape (the bottom stays). Variants:
// SHADOWS reads the sun's shadow map; GROUND blends sand, rock and grass from the
// three channels of one detail texture by slope, height and a broad noise, so that
// the ground costs one texture read like everything else.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform vec3 uCameraPosition;
uniform vec3 uBend;
uniform int uVertexLights;
uniform vec4 uVertexLightPosition[4]; // xyz: where; w: its range
uniform vec3 uVertexLightColor[4];
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vShadow;
out vec3 vSplat;
out vec3 vPointLight;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  world.xyz += uBend * clamp(aPosition.y + 0.5, 0.0, 1.0);
  vNormal = normalize(uNormalMatrix * aNormal);
  vPointLight = vec3(0.0);
  for (int i = 0; i < uVertexLights; ++i) {
    vec3 toLight = uVertexLightPosition[i].xyz - world.xyz;
    float d = length(toLight);
    float fall = clamp(1.0 - d / uVertexLightPosition[i].w, 0.0, 1.0);
    vPointLight += uVertexLightColor[i] * (max(dot(vNormal, toLight / max(d, 1e-4)), 0.0) * fall * fall);
  }
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uUvScale + uUvOffset;
  vWorld = world.xyz;
  vShadow = uShadowMatrix * world;
  vSplat = vec3(1.0, 0.0, 0.0);
#ifdef GROUND
  {
    float steep = smoothstep(0.82, 0.62, vNormal.y);
    float patches = noise(world.xz * 0.11) * 0.6 + noise(world.xz * 0.31) * 0.4;
    float grass = smoothstep(0.66, 0.8, patches) * 0.85 * (1.0 - steep) * smoothstep(3.0, 0.5, world.y);
    float rock = max(steep, smoothstep(6.0, 11.0, world.y) * 0.8);
    vSplat = vec3(max(0.0, 1.0 - rock - grass), rock, grass);
  }
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vShadow;
in vec3 vSplat;
in vec3 vPointLight;
uniform int uPixelLights;
uniform vec4 uPixelLightPosition[4]; // xyz: where; w: its range
uniform vec3 uPixelLightColor[4];
uniform vec3 uFadeColor;
uniform vec2 uFade;                  // from, to: metres where the scene fades into the haze
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uSunDirection;  // towards the light
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowTexel;
uniform float uGroundY;       // the ground under the object; far below for none
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
float Shadow() {
#ifndef SHADOWS
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w;
  p.z -= 0.0012;
  // One read: the map's linear filter compares the four nearest texels and blends them.
  float lit = texture(uShadowMap, p);
  vec2 edge = clamp(min(p.xy, 1.0 - p.xy), 0.0, 1.0);
  return mix(1.0, lit, smoothstep(0.0, 0.08, min(edge.x, edge.y)) * step(p.z, 1.0));
#endif
}
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 albedo;
#ifdef GROUND
  {
    vec3 sand = vec3(0.63, 0.54, 0.39) * (0.55 + 0.9 * texel.r);
    vec3 rock = vec3(0.47, 0.42, 0.37) * (0.35 + 1.1 * texel.g);
    vec3 grass = vec3(0.42, 0.41, 0.21) * (0.45 + 1.0 * texel.b);
    albedo = vec4((sand * vSplat.x + rock * vSplat.y + grass * vSplat.z) * uColor.rgb, 1.0);
  }
#else
  albedo = texel * uColor;
#endif
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, normalize(uSunDirection)), 0.0);
  float contact = mix(0.55, 1.0, clamp((vWorld.y - uGroundY) * 1.6, 0.0, 1.0));
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * contact;
  vec3 points = vPointLight;
  for (int i = 0; i < uPixelLights; ++i) {
    vec3 toLight = uPixelLightPosition[i].xyz - vWorld;
    float d = length(toLight);
    float fall = clamp(1.0 - d / uPixelLightPosition[i].w, 0.0, 1.0);
    points += uPixelLightColor[i] * (max(dot(n, toLight / max(d, 1e-4)), 0.0) * fall * fall);
  }
  vec3 lit = albedo.rgb * (ambient + uSunColor * diffuse * Shadow() + points);
  float distance = length(vWorld - uCameraPosition);
  float fog = uFogDensity * distance;
  lit = mix(uFogColor, lit, exp(-fog * fog));
  lit = mix(lit, uFadeColor, smoothstep(uFade.x, uFade.y, distance));
  fragColor = vec4(lit, albedo.a);
}
)";

// Depth alone, from the sun, for the shadow map.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelLight;
void main() { gl_Position = uModelLight * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky behind everything: a gradient from the haze at the horizon to the deep
// colour overhead, with the sun's glow. A grid of kSkyColumns x kSkyRows cells over the
// screen, coloured at its corners (a software renderer pays dearly for the same sums at
// every pixel), drawn after the opaque scene at the far plane, so that only the pixels
// nothing covers are filled.
inline constexpr int kSkyColumns = 32, kSkyRows = 18;
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform ivec2 uCells;
out vec3 vColor;
const vec2 kCorner[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
  int cell = gl_VertexID / 6;
  vec2 at = (vec2(cell % uCells.x, cell / uCells.x) + kCorner[gl_VertexID % 6]) / vec2(uCells);
  vec2 corner = at * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  vec3 color = mix(uHorizon, uZenith, pow(max(dir.y, 0.0), 0.45));
  float toward = max(dot(dir, normalize(uSunDirection)), 0.0);
  vColor = color + uSunColor * (pow(toward, 16.0) * 0.3);
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Particles: squares facing the camera, round and soft at the edge, in the fog.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float fog = uFogDensity * length(aPosition - uCameraPosition);
  vColor = vec4(mix(uFogColor, aColor.rgb, exp(-fog * fog)), aColor.a);
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - dot(vCorner, vCorner);
  if (edge <= 0.0) {
    discard;
  }
  fragColor = vec4(vColor.rgb, vColor.a * min(1.0, edge * 2.5));
}
)";

// A full-screen pass over the frame: the bloom's glow added, the glitch (colour split,
// sliced rows) and the television noise (grain, scan lines) filters, each with its
// strength (0: off).
inline constexpr const char* kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
uniform int uGlitchOn;
uniform float uLineShift;
uniform float uLineThreshold;
uniform float uLineSeed;
uniform float uJump;
uniform float uShake;
uniform float uColorSplit;
uniform int uNoiseOn;
uniform float uGrain;
uniform float uGrainSeed;
uniform float uScanLines;
uniform float uScanCount;
uniform float uRoll;
uniform float uBrightness;
uniform int uBloomOn;
uniform sampler2D uBloom;
uniform float uBloomStrength;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec2 uv = vUv;
  vec3 color;
  if (uGlitchOn != 0) {
    float line = floor((1.0 - uv.y) * 120.0);
    float noise = hash(vec2(line, uLineSeed));
    if (noise > uLineThreshold) {
      uv.x += (hash(vec2(uLineSeed, line)) * 2.0 - 1.0) * uLineShift;
    }
    uv.x += uShake;
    uv.y = fract(uv.y + uJump);
    color = vec3(texture(uFrame, uv + vec2(uColorSplit, 0.0)).r, texture(uFrame, uv).g,
                 texture(uFrame, uv - vec2(uColorSplit, 0.0)).b);
  } else {
    color = texture(uFrame, uv).rgb;
  }
  if (uBloomOn != 0) {
    color += texture(uBloom, uv).rgb * uBloomStrength;
  }
  if (uNoiseOn != 0) {
    float grain = hash(floor(vUv * vec2(640.0, 360.0)) + uGrainSeed) - 0.5;
    color += grain * uGrain;
    float scan = 0.5 + 0.5 * cos(6.2831853 * (1.0 - vUv.y) * max(uScanCount, 1.0));
    color *= 1.0 - uScanLines * 0.5 * scan;
    float band = exp(-pow(((1.0 - vUv.y) - uRoll) * 12.0, 2.0));
    color += band * 0.08;
    color *= uBrightness;
  }
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

} // namespace desktop::shaders
