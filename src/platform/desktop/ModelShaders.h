/*
 * Holds the GLSL sources for two passes, one lit and one depth only, as strings that ModelDrawer
 * compiles. Both vertex shaders blend the joint matrices in the same way, and must go on doing so,
 * or shadows would part from their models. The attribute locations and uniform names are a
 * contract with the C++ code that feeds them.
 */
#pragma once

// The shaders of glTF models (GLSL 3.30 core): vertices moved on the GPU by up to four
// joints each (or by the part's node alone when it has no skin), vertex colours times
// the part's colour and texture, lit as the rest of the scene is lit.
namespace desktop::shaders {

// Must equal the size of uJoints written out in both vertex shaders. 48 matrices take 768 float
// components, within the 1024 that OpenGL 3.3 guarantees a vertex shader.
inline constexpr int kMaxJoints = 48;

// The joint matrices lead straight to world space, so uModel plays no part for skinned vertices.
// Weights should add up to 1, or the vertex is scaled. v is turned over because glTF counts it
// from the top of the image.
inline constexpr const char* kModelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJoints[48];
uniform int uSkinned;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
out vec4 vShadow;
void main() {
  mat4 m = uModel;
  if (uSkinned != 0) {
    m = uJoints[aJoints.x] * aWeights.x + uJoints[aJoints.y] * aWeights.y +
        uJoints[aJoints.z] * aWeights.z + uJoints[aJoints.w] * aWeights.w;
  }
  vec4 world = m * vec4(aPosition, 1.0);
  vNormal = normalize(mat3(m) * aNormal);
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  vColor = aColor;
  vDistance = length(world.xyz - uCameraPosition);
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// The small depth offset keeps a surface from shadowing itself. Shadows fade out over the outer
// 0.08 of the map, so at 0.04 from its edge they have half strength, and beyond its edge or depth
// everything is lit. Fog falls with the square of distance: density 0.01 at 100 units leaves
// exp(-1), about 37%, of the lit colour.
inline constexpr const char* kModelFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform vec4 uColor;
uniform vec3 uSunDirection;  // towards the light
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
float Shadow() {
  if (uShadowOn == 0) {
    return 1.0;
  }
  vec3 p = vShadow.xyz / vShadow.w;
  p.z -= 0.0015;
  vec2 edge = clamp(min(p.xy, 1.0 - p.xy), 0.0, 1.0);
  return mix(1.0, texture(uShadowMap, p), smoothstep(0.0, 0.08, min(edge.x, edge.y)) * step(p.z, 1.0));
}
void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor * uColor;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, normalize(uSunDirection)), 0.0) * Shadow();
  // A little light from below and behind keeps the shaded side of a soldier readable.
  float fill = 0.25 * max(dot(n, -normalize(uSunDirection)), 0.0);
  vec3 lit = albedo.rgb * (uAmbient + uSunColor * diffuse + uAmbient * fill);
  if (uFog != 0) {
    float f = exp(-pow(uFogDensity * vDistance, 2.0));
    lit = mix(uFogColor, lit, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(lit, albedo.a);
}
)";

// Into the sun's shadow map: the same skinning, depth only.
inline constexpr const char* kModelDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJoints[48];
uniform int uSkinned;
uniform mat4 uModel;
uniform mat4 uLight;
void main() {
  mat4 m = uModel;
  if (uSkinned != 0) {
    m = uJoints[aJoints.x] * aWeights.x + uJoints[aJoints.y] * aWeights.y +
        uJoints[aJoints.z] * aWeights.z + uJoints[aJoints.w] * aWeights.w;
  }
  gl_Position = uLight * m * vec4(aPosition, 1.0);
}
)";

// Depth is written without any output here. Textures and alpha are not read, so a see-through part
// casts a full shadow.
inline constexpr const char* kModelDepthFragment = R"(#version 330 core
void main() {}
)";

} // namespace desktop::shaders
