#pragma once

// The shaders of the window's cheap extras (GLSL 3.30 core): the bloom's bright pass and
// blur, the weather's rain and dust, the grass blades about the scene's grass.
namespace desktop::shaders {

// A triangle over the whole target; vUv runs 0..1 across it.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The bright parts of the frame at a quarter of its size: four bilinear reads cover a
// block of 4 x 4 texels; only what is brighter than the threshold glows, by as much as
// it is brighter, so that sunlit sand gets a soft sheen and the glare a halo.
inline constexpr const char* kBrightPassFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;      // one texel of the frame
uniform float uThreshold;
out vec4 fragColor;
void main() {
  vec3 c = texture(uFrame, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uFrame, vUv + uTexel * vec2(1.0, -1.0)).rgb +
           texture(uFrame, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uFrame, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  fragColor = vec4(max(c - vec3(uThreshold), 0.0), 1.0);
}
)";

// A nine-tap Gaussian along uStep, in five bilinear reads.
inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  vec3 c = texture(uImage, vUv).rgb * 0.227027;
  c += (texture(uImage, vUv + uStep * 1.3846154).rgb + texture(uImage, vUv - uStep * 1.3846154).rgb) * 0.3162162;
  c += (texture(uImage, vUv + uStep * 3.2307692).rgb + texture(uImage, vUv - uStep * 3.2307692).rgb) * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// Rain and dust about the camera, made from the vertex number alone: each drop or mote
// has its place in a box that moves with the camera but wraps in the world, so the
// weather stays put as the camera turns. RAIN: streaks (two vertices each) falling and
// slanting with the wind; otherwise dust: points drifting with the wind and bobbing.
inline constexpr const char* kWeatherVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uWind;       // the wind's push, metres a second
uniform float uBox;       // the box's side
out float vFade;
vec3 hash3(float n) { return fract(sin(vec3(n, n + 1.7, n + 3.1) * vec3(43758.5453, 22578.1459, 19642.3490))); }
void main() {
#ifdef RAIN
  float index = float(gl_VertexID / 2);
  float tail = float(gl_VertexID % 2);
#else
  float index = float(gl_VertexID);
  float tail = 0.0;
#endif
  vec3 seed = hash3(index * 0.6180339);
#ifdef RAIN
  vec3 velocity = vec3(uWind.x, -(9.0 + seed.y * 3.0), uWind.z);
#else
  vec3 velocity = uWind * (0.4 + seed.x * 0.3) +
                  vec3(0.0, sin(uTime * 0.7 + seed.z * 6.28) * 0.15, 0.0);
#endif
  vec3 p = seed * uBox + velocity * uTime;
  p = uEye + mod(p - uEye, uBox) - uBox * 0.5;
#ifdef RAIN
  p -= velocity * (0.045 * tail);
#else
  gl_PointSize = 2.0 + seed.y * 2.0;
#endif
  vFade = 1.0 - smoothstep(uBox * 0.25, uBox * 0.5, length(p - uEye));
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kWeatherFragment = R"(#version 330 core
in float vFade;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, uColor.a * vFade); }
)";

// Blades of grass in tufts about the scene's grass: uTufts holds each tuft's middle on
// the ground and its radius; every blade is one triangle, its tip swaying with the
// wind as the terrain's grass settings say (speed, amount, strength), lit by the sun
// from above, in the fog.
inline constexpr int kMaxTufts = 64, kBladesPerTuft = 48;
inline constexpr const char* kGrassVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uTufts[64];
uniform int uBlades;
uniform float uTime;
uniform vec2 uWindDirection;
uniform vec3 uWaving;     // speed, amount, strength
uniform vec3 uSunColor;
uniform vec3 uSunDirection;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec3 vColor;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
  int blade = gl_VertexID / 3;
  int corner = gl_VertexID % 3;
  vec4 tuft = uTufts[blade / uBlades];
  float n = float(blade) * 1.618;
  float angle = hash(n) * 6.2831853;
  float reach = sqrt(hash(n + 1.0)) * tuft.w;
  vec3 root = vec3(tuft.x + cos(angle) * reach, tuft.y, tuft.z + sin(angle) * reach);
  float height = 0.35 + hash(n + 2.0) * 0.4;
  float facing = hash(n + 3.0) * 6.2831853;
  vec3 side = vec3(cos(facing), 0.0, sin(facing)) * 0.045;
  vec3 p = root;
  float up = 0.0;
  if (corner == 0) {
    p -= side;
  } else if (corner == 1) {
    p += side;
  } else {
    up = 1.0;
    float phase = root.x * 0.37 + root.z * 0.29;
    float sway = uWaving.y * 0.22 * (0.6 + 0.4 * sin(uTime * (1.0 + uWaving.x * 3.0) + phase)) +
                 uWaving.z * 0.05 * sin(uTime * 4.7 + phase * 3.1);
    p += vec3(uWindDirection.x, 0.0, uWindDirection.y) * sway * height + vec3(0.0, height, 0.0);
  }
  float shade = hash(n + 4.0);
  vec3 albedo = mix(vec3(0.20, 0.27, 0.09), vec3(0.42, 0.45, 0.18), shade) * mix(0.45, 1.0, up);
  vec3 lit = albedo * (uAmbient + uSunColor * (0.35 + 0.65 * max(uSunDirection.y, 0.0)));
  float fog = uFogDensity * length(p - uEye);
  vColor = mix(uFogColor, lit, exp(-fog * fog));
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kGrassFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

} // namespace desktop::shaders
