// The scene's shader sources.
#include "backend/sdl_gl/GlSceneShaders.h"

namespace backend::scene_shaders {

// The mat4 at location 4 takes up locations 4 to 7, one per column, so the tint has to start at 8.
// WorldNormal's result is not of unit length, and the fragment stage normalises it. For a shape
// stretched to twice its height, the columns (1,0,0), (0,2,0), (0,0,1) give cofactors (2,0,0),
// (0,1,0), (0,0,2), so a normal along (1,1,0) becomes (2,1,0), leaning sideways as the steeper
// face does. The light position goes out undivided; the fragment stage divides it by w.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aGlowAndLight;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vGlowAndLight;
out vec4 vLightPosition;
// Normals turn with the inverse transpose of the matrix, so squashed or stretched shapes (a flat
// pad, a tall wall) keep normals square to their faces; the columns' cross products give it up to
// a scale, and the determinant's sign keeps mirrored objects facing out.
vec3 WorldNormal(mat3 m, vec3 n) {
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return cofactors * n * sign(dot(m[0], cross(m[1], m[2])));
}
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = WorldNormal(mat3(aModel), aNormal);
    vUv = aUv;
    vColor = aColor * aTint;
    vGlowAndLight = aGlowAndLight;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Four filtered taps of the shadow map soften the shadow's edge (each tap already blends 2 x 2).
const char* const kMeshFragment = R"(#version 330 core
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vGlowAndLight;  // w: 0 lit, 1 unlit, 2 lit without shadows
in vec4 vLightPosition;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowsOn;
layout(location = 0) out vec4 fragColor;

float SunVisibility(float facing) {
    if (uShadowsOn < 0.5 || vGlowAndLight.w > 1.5) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * mix(3.0, 1.0, facing);
    float d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z - bias))
              + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z - bias))
              + texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z - bias))
              + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z - bias));
    return lit * 0.25;
}

void main() {
    // Most of the scene has no picture; a software renderer pays for every look-up.
    vec4 albedo = vColor;
    if (uTextured > 0.5) albedo *= texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, uTowardsSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = uSunColor * facing * (facing > 0.0 ? SunVisibility(facing) : 0.0) + ambient;
    vec3 shade = abs(vGlowAndLight.w - 1.0) < 0.5 ? albedo.rgb : albedo.rgb * light;
    fragColor = vec4(shade + vGlowAndLight.rgb, albedo.a);
}
)";

// Reads only locations 0 and 4, at the places the mesh shader uses, so the same vertex and
// instance layout serves both passes. uLightViewProjection must be the matrix the mesh shader gets
// in the same frame, or shadows would be looked up in the wrong place.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Has no output because the shadow map's framebuffer has no colour target; the depth is written
// without the fragment stage's help.
const char* const kDepthFragment = R"(#version 330 core
precision mediump float;
void main() {}
)";

// Positions are already in world space, so there is no model matrix and quads of different objects
// can share one draw call. The locations differ from the mesh shaders': here uv is 1 and colour is
// 2.
const char* const kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kBatchFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace backend::scene_shaders
