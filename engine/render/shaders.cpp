/*
 * Holds the GLSL for meshes, quads and particles, each as a vertex and a fragment body. The shared
 * lighting and tone-mapping functions are spliced in as adjacent string literals. Each pair passes
 * its data on through varyings of matching names, and tone mapping is the last step applied to the
 * colour in all three. Attribute locations are written as plain numbers here, so they must be kept
 * equal to the kAttr constants in shaders.h.
 */
#include "engine/render/shaders.h"

namespace marbo::shaders {

// Colours may come in far above 1 (emission is an intensity, 255 and more). Rather than clip each
// channel (which turns every strong glow white) the colour is scaled down by its largest channel, so
// it keeps its hue at full brightness, and very strong glows wash a little towards white. Colours
// within 0..1 pass unchanged, so plain colours look as authored.
#define MARBO_TONE_MAP                                                 \
    "vec3 ToneMap(vec3 c) {\n"                                         \
    "    c = max(c, vec3(0.0));\n"                                     \
    "    float m = max(c.r, max(c.g, c.b));\n"                         \
    "    if (m <= 1.0) return c;\n"                                    \
    "    float towardsWhite = 0.2 * clamp(log2(m) / 8.0, 0.0, 1.0);\n" \
    "    return mix(c / m, vec3(1.0), towardsWhite);\n"                \
    "}\n"

// Lighting runs per vertex unless PER_PIXEL_LIGHTING is defined: the meshes are flat-faced boxes about
// one unit across, so ambient, sun and emission come out the same and point lights nearly so, and on
// software GL the fragment stage is where the time goes.
#define MARBO_POINT_LIGHTS                                                                        \
    "uniform vec3 uAmbient;\n"                                                                    \
    "uniform vec3 uSunDirection;\n"                                                               \
    "uniform vec3 uSunColor;\n"                                                                   \
    "uniform vec4 uLightPositions[32];\n"                                                         \
    "uniform vec4 uLightColors[32];\n"                                                            \
    "// Positions carry 1 / range^2 in w. Only the lights the CPU found to reach the instance.\n" \
    "vec3 Lighting(vec3 world, vec3 n, uvec4 lightsA, uvec4 lightsB) {\n"                         \
    "    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);\n"                  \
    "    for (int i = 0; i < 8; ++i) {\n"                                                         \
    "        uint index = i < 4 ? lightsA[i] : lightsB[i - 4];\n"                                 \
    "        if (index == 255u) break;\n"                                                         \
    "        vec4 p = uLightPositions[index];\n"                                                  \
    "        vec3 toLight = p.xyz - world;\n"                                                     \
    "        float d2 = dot(toLight, toLight);\n"                                                 \
    "        float fade = max(1.0 - d2 * p.w, 0.0);\n"                                            \
    "        float facing = max(dot(n, toLight), 0.0) * inversesqrt(max(d2, 1e-8));\n"            \
    "        light += uLightColors[index].rgb * (fade * fade * facing);\n"                        \
    "    }\n"                                                                                     \
    "    return light;\n"                                                                         \
    "}\n"

// An instance names up to eight lights as indices into the 32-entry tables, packed to the front
// because the loop stops at the first 255. A range of 10 gives w = 0.01, so at distance 5 the fade
// is 0.75 and counts squared, as 0.5625. uLit 0 shows the plain colour and 1 the lit one; emission
// is added afterwards, so it shows even without light. For a scale of (2, 1, 1) the cofactor
// matrix is diag(1, 2, 2), which turns a normal (1, 1, 0) into (1, 2, 0).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in uvec4 aLightsA;
layout(location = 10) in uvec4 aLightsB;
uniform mat4 uViewProjection;
uniform float uLit;
#ifdef PER_PIXEL_LIGHTING
out vec3 vWorld;
out vec3 vNormal;
out vec4 vSurface;
out vec3 vEmission;
flat out uvec4 vLightsA;
flat out uvec4 vLightsB;
#else
out vec4 vColor;
)" MARBO_POINT_LIGHTS MARBO_TONE_MAP R"(
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals correctly under any scale (it is the inverse transpose
    // times the determinant); a mirroring scale flips its sign back.
    vec3 c0 = model[0].xyz;
    vec3 c1 = model[1].xyz;
    vec3 c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cofactor[0]);
    vec3 normal = cofactor * aNormal * (det < 0.0 ? -1.0 : 1.0);
    gl_Position = uViewProjection * world;
#ifdef PER_PIXEL_LIGHTING
    vWorld = world.xyz;
    vNormal = normal;
    vSurface = aColor;
    vEmission = aEmission.rgb;
    vLightsA = aLightsA;
    vLightsB = aLightsB;
#else
    vec3 light = Lighting(world.xyz, normalize(normal), aLightsA, aLightsB);
    vec3 surface = mix(aColor.rgb, aColor.rgb * light, uLit) + aEmission.rgb;
    vColor = vec4(ToneMap(surface), aColor.a);
#endif
}
)";

// PER_PIXEL_LIGHTING must be defined for both stages or for neither, because the varyings differ.
// With it, the normal is normalised here, after interpolation, which can change its length.
// Without it, the colour arrives already lit and tone-mapped. As an example of ToneMap, (256, 128,
// 0) is scaled to (1, 0.5, 0) and then moved the full 0.2 towards white, giving (1, 0.6, 0.2).
const char* const kMeshFragment = R"(
out vec4 fragColor;
#ifdef PER_PIXEL_LIGHTING
in vec3 vWorld;
in vec3 vNormal;
in vec4 vSurface;
in vec3 vEmission;
flat in uvec4 vLightsA;
flat in uvec4 vLightsB;
uniform float uLit;
)" MARBO_POINT_LIGHTS MARBO_TONE_MAP R"(
void main() {
    vec3 light = Lighting(vWorld, normalize(vNormal), vLightsA, vLightsB);
    vec3 surface = mix(vSurface.rgb, vSurface.rgb * light, uLit) + vEmission;
    fragColor = vec4(ToneMap(surface), vSurface.a);
}
#else
in vec4 vColor;
void main() {
    fragColor = vColor;
}
#endif
)";

// No model matrix is applied, so positions must already be in the space uViewProjection starts
// from. The mode is interpolated like the other outputs, so the corners of a triangle must agree
// on it.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
layout(location = 11) in float aMode;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Mode 0 is plain colour, 1 the sprite texture and 2 glyph coverage; the thresholds lie halfway
// between, so small interpolation errors do no harm. A sprite scales colour and alpha, a glyph
// alpha alone. Discarded pixels write no depth either.
const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
)" MARBO_TONE_MAP R"(
void main() {
    vec4 c = vColor;
    // Both are sampled outside the branch so the lookups stay in uniform control flow.
    vec4 sprite = texture(uTexture, vUv);
    float coverage = texture(uGlyphs, vUv).r;
    if (vMode > 1.5) c.a *= coverage;
    else if (vMode > 0.5) c *= sprite;
    if (c.a <= 0.0) discard;
    fragColor = vec4(ToneMap(c.rgb), c.a);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aCenterSize;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aPosition.xy * 2.0;
    vColor = aColor;
    vec3 world = aCenterSize.xyz + (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * aCenterSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity is full up to 0.45 of the radius, one half at 0.725 and zero from 1.0 on, so the corners
// of the quad, about 1.41 out, are discarded.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
)" MARBO_TONE_MAP R"(
void main() {
    float edge = 1.0 - smoothstep(0.45, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(ToneMap(vColor.rgb), vColor.a * edge);
}
)";

}  // namespace marbo::shaders
