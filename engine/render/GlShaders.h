#pragma once
// GLSL 3.30 core sources of the gl back-end (internal to engine/render).

namespace Engine::GlShaders {

// Instanced meshes: per-vertex position, normal, uv, colour and up to four blend-shape offsets;
// per-instance model matrix, colour and blend-shape weights.
// Compiled four times, with TEXTURED and BLENDED 0 or 1 (the version line and defines are prepended). Lighting is
// per vertex and fog reads the fragment's depth from gl_FragCoord, so that few values are interpolated:
// a software rasteriser's cost per triangle grows with each of them.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
#if BLENDED
layout(location = 9) in vec4 iWeights;  // blend-shape weights / 100 (shapes 0..3)
layout(location = 10) in vec3 aDelta0;  // blend-shape offsets
layout(location = 11) in vec3 aDelta1;
layout(location = 12) in vec3 aDelta2;
layout(location = 13) in vec3 aDelta3;
#endif
uniform mat4 uViewProj;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
#if TEXTURED
out vec2 vUV;
#endif
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
#if BLENDED
    vec3 p = aPos + aDelta0 * iWeights.x + aDelta1 * iWeights.y + aDelta2 * iWeights.z + aDelta3 * iWeights.w;
#else
    vec3 p = aPos;
#endif
    gl_Position = uViewProj * (m * vec4(p, 1.0));
    vec4 c = aColor * iColor;
    if (uLit == 1) {
        // Uniform scale assumed for normals (the common case).
        vec3 n = normalize(mat3(m) * aNormal);
        c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    }
    vColor = c;
#if TEXTURED
    vUV = aUV;
#endif
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#if TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uDepthFromZ;  // perspective: (0, 0, 1): 1 / w; orthographic: (near, far - near, 0)
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 c = texture(uTex, vUV) * vColor;
#else
    vec4 c = vColor;
#endif
    if (uFog == 1) {
        float depth = uDepthFromZ.z > 0.5 ? 1.0 / gl_FragCoord.w : uDepthFromZ.x + gl_FragCoord.z * uDepthFromZ.y;
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        c.rgb = mix(uFogColor, c.rgb, clamp((uFogRange.y - depth) / span, 0.0, 1.0));
    }
    oColor = c;
}
)";

// Quads (sprites, particles, UI, glyphs): position, uv and colour per vertex.
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace Engine::GlShaders
