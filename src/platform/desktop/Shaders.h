#pragma once

// The renderer's shaders (GLSL 3.30 core).
namespace desktop::shaders {

// Lit, textured geometry: one directional light (the sun), ambient light, linear
// distance fog; the texture's v runs from the top of the image.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec2 vUv;
out float vDistance;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = normalize(uNormalMatrix * aNormal);
  vUv = vec2(aUv.x, 1.0 - aUv.y) * uUvScale + uUvOffset;
  vDistance = length(world.xyz - uCameraPosition);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vDistance;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uSunDirection;  // towards the light
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor;
  float diffuse = max(dot(normalize(vNormal), normalize(uSunDirection)), 0.0);
  vec3 lit = albedo.rgb * (uAmbient + uSunColor * diffuse);
  if (uFog != 0) {
    float f = exp(-pow(uFogDensity * vDistance, 2.0));
    lit = mix(uFogColor, lit, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(lit, albedo.a);
}
)";

// A full-screen pass over the frame: the glitch (colour split, sliced rows) and the
// television noise (grain, scan lines) filters, each with its strength (0: off).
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
