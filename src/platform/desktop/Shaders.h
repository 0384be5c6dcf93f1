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
uniform float uTime;
uniform float uGlitch;
uniform float uGlitchSeed;
uniform float uNoise;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec2 uv = vUv;
  vec3 color;
  if (uGlitch > 0.0) {
    float row = floor(uv.y * 24.0);
    float slice = step(1.0 - 0.35 * uGlitch, hash(vec2(row, uGlitchSeed)));
    uv.x += slice * (hash(vec2(uGlitchSeed, row)) - 0.5) * 0.15 * uGlitch;
    float split = 0.012 * uGlitch;
    color = vec3(texture(uFrame, uv + vec2(split, 0.0)).r, texture(uFrame, uv).g, texture(uFrame, uv - vec2(split, 0.0)).b);
  } else {
    color = texture(uFrame, uv).rgb;
  }
  if (uNoise > 0.0) {
    float grain = hash(uv * 731.0 + uTime * 17.0) - 0.5;
    float scan = 0.5 + 0.5 * sin(uv.y * 800.0 + uTime * 30.0);
    color = mix(color, color + grain * 0.6, uNoise);
    color *= 1.0 - 0.25 * uNoise * scan;
  }
  fragColor = vec4(color, 1.0);
}
)";

} // namespace desktop::shaders
