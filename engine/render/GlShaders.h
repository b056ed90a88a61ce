#pragma once
// GLSL 3.30 core sources of the gl back-end (internal to engine/render).

namespace Engine::GlShaders {

// Instanced meshes: per-vertex position, normal, uv, colour; per-instance model matrix and colour.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDepth;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 viewPos = uView * (m * vec4(aPos, 1.0));
    gl_Position = uProj * viewPos;
    // Uniform scale assumed for normals (the common case); normalised per fragment.
    vNormal = mat3(m) * aNormal;
    vUV = aUV;
    vColor = aColor * iColor;
    vDepth = -viewPos.z;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    // Software rasterisers pay dearly for filtered texture reads: untextured surfaces skip them.
    vec4 c = uTextured == 1 ? texture(uTex, vUV) * vColor : vColor;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    if (uFog == 1) {
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        float f = clamp((uFogRange.y - vDepth) / span, 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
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
