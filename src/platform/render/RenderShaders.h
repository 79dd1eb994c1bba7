/*
 * Holds the GLSL text of the renderer's programs, mostly as vertex and fragment pairs. The stages
 * of a pair link through outputs and inputs of the same name and type, so such a variable has to
 * change in both strings at once. Strings with #if blocks need their macros defined when they are
 * built, and the definitions must follow the #version line, which GLSL wants first. A model matrix
 * fills four attribute locations, 2 to 5, which is why colour starts at 6. Lines, particles and UI
 * output colour already multiplied by alpha, while meshes output straight alpha, so the two groups
 * need different blend factors.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs. Lighting happens in linear space and the mesh
// shader encodes its output to sRGB itself, per face, because the window's framebuffer is not an
// sRGB one; shadow and fog then blend sRGB colours. Sky, lines, particles and UI take their sRGB
// colours as they are.

namespace platform::shaders {

// Vertex attribute locations shared by the mesh and shadow programs.
inline constexpr int kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kReceive = 7;

// The mesh program is built once per SHADOW_TAPS (0, 1 or 4) and PARALLEL_VIEW (0 or 1): a
// software rasteriser runs every branch of a shader on every pixel, so a frame without shadows
// must not carry their code, and a perspective view reads its depth from gl_FragCoord.w alone.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aReceive;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uAwayFromSun;  // level, unit length: where the bounce light comes from
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Where the ground is painted without depth, what reaches below it is cut at its height.
uniform float uGroundHeight;
out float gl_ClipDistance[1];
// A software rasteriser reads a fragment shader's uniform lane by lane, bounds-checked, on every
// pixel, while a flat input is one load per block of pixels: what a pixel needs of the frame's
// settings comes to it through here. It also sets up and copies every input of every triangle
// on the thread that submits the frame, so the inputs are packed four to a slot.
uniform vec3 uFogColor;  // sRGB
uniform float uFogScale;  // (density per metre)^2 * log2(e): the fog is 1 - 2^-(scale * depth^2)
flat out vec4 vFog;  // uFogColor, uFogScale
#if PARALLEL_VIEW
// The depth from the camera, metres, in a parallel view: x + y * window depth.
uniform vec2 uDepthFromWindow;
flat out vec2 vDepthFromWindow;
#endif
// Faces are flat, so the light on a face is one value: the face's colour fully lit and in full
// shadow are worked out here, once per vertex, already encoded to sRGB; a pixel only blends them
// by its shadow and fog. The shadow map position is affine in the world position, so it is
// interpolated exactly.
flat out vec4 vLit;  // and the colour's alpha
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform float uShadowStrength;  // 0..1
uniform float uShadowTexel;
uniform float uShadowBias;
uniform vec2 uShadowFade;  // the shadow fades out as uShadowFade.x - distance * uShadowFade.y
out vec3 vShadow;  // shadow map coordinates (0..1) and depth
flat out vec3 vDark;  // the face in full shadow; vLit where it takes none
flat out vec4 vShadowSettings;  // uShadowTexel, uShadowBias, uShadowFade
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // The inverse transpose of the model's turn and scale is its cofactor matrix over its
    // determinant: cross products of its columns, the determinant's sign kept for mirrored ones.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    vec3 x12 = cross(c1, c2);
    vec3 n = normalize(mat3(x12, cross(c2, c0), cross(c0, c1)) * aNormal) * sign(dot(c0, x12));
    float ndotl = max(dot(n, uToLight), 0.0);
    // Sky light from above, less from the sides, little from below; plus a weak bounce from the
    // side away from the sun, so every face of a box reads differently.
    float up = n.y * 0.5 + 0.5;
    vec3 ambient = uAmbient * (0.45 + 0.55 * up);
    float bounce = max(dot(n, uAwayFromSun), 0.0) * 0.18;
    vec3 base = aColor.rgb * (ambient + uLightColor * bounce * 0.5);
    vec3 sun = aColor.rgb * uLightColor * ndotl;
    vec3 lit = pow(clamp(base + sun, 0.0, 1.0), vec3(1.0 / 2.2));
    vLit = vec4(lit, aColor.a);
    vFog = vec4(uFogColor, uFogScale);
#if PARALLEL_VIEW
    vDepthFromWindow = uDepthFromWindow;
#endif
#if SHADOW_TAPS > 0
    // A face that takes no shadow (it does not receive, or faces away from the sun) gets vDark =
    // vLit, so a pixel needs no branch on it.
    vec3 dark = mix(lit, pow(clamp(base, 0.0, 1.0), vec3(1.0 / 2.2)), uShadowStrength);
    vDark = aReceive > 0.5 && ndotl > 0.0 ? dark : lit;
    vShadowSettings = vec4(uShadowTexel, uShadowBias, uShadowFade);
    // Pushing the lookup along the normal (more at grazing light) removes acne without the
    // detached shadows a large depth bias gives.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset * (2.0 - ndotl), 1.0)).xyz;
#endif
    gl_ClipDistance[0] = world.y - uGroundHeight;
    gl_Position = uViewProj * world;
}
)";

// Shadow is blended before fog, so distant shadows sink into the haze. In perspective
// gl_FragCoord.w is 1 over the view depth; in a parallel view it is constant, so depth comes from
// the window z instead. With a density of 0.003 uFogScale is about 0.000013, so at 300 m the
// exponent is about -1.17 and the fog about 0.56. The bias is taken off the compared depth to keep
// a lit face from shadowing itself, and faces with vDark equal to vLit come out unchanged whatever
// the map says.
inline constexpr const char* kMeshFragment = R"(#version 330 core
flat in vec4 vLit;
flat in vec4 vFog;
#if PARALLEL_VIEW
flat in vec2 vDepthFromWindow;
#endif
out vec4 fragColor;
#if SHADOW_TAPS > 0
in vec3 vShadow;
flat in vec3 vDark;
flat in vec4 vShadowSettings;
uniform sampler2DShadow uShadowMap;  // covers every point nearer than the shadow's reach

float ShadowVisibility() {
    // The map covers the view up to the shadow's reach, where the fade has taken the shadow away:
    // what a point outside it reads (the edge texels, a clamped depth) is never seen.
    vec3 c = vec3(vShadow.xy, min(vShadow.z, 1.0) - vShadowSettings.y);
#if SHADOW_TAPS < 4
    // One filtered 2x2 compare.
    return texture(uShadowMap, c);
#else
    // Four filtered 2x2 compares half a texel apart give a soft 3x3 texel penumbra.
    float d = 0.5 * vShadowSettings.x;
    return 0.25 * (texture(uShadowMap, c + vec3(-d, -d, 0.0)) + texture(uShadowMap, c + vec3(d, -d, 0.0)) +
                   texture(uShadowMap, c + vec3(-d, d, 0.0)) + texture(uShadowMap, c + vec3(d, d, 0.0)));
#endif
}
#endif

void main() {
    // Fog and the shadow's fade go by depth from the camera, read from the window position: no
    // interpolated input, which a software rasteriser pays for on every pixel.
#if PARALLEL_VIEW
    float depth = vDepthFromWindow.x + vDepthFromWindow.y * gl_FragCoord.z;
#else
    float depth = 1.0 / gl_FragCoord.w;
#endif
    float dist2 = depth * depth;
#if SHADOW_TAPS > 0
    float fade = clamp(vShadowSettings.z - depth * vShadowSettings.w, 0.0, 1.0);
    vec3 color = mix(vLit.rgb, vDark, (1.0 - ShadowVisibility()) * fade);
#else
    vec3 color = vLit.rgb;
#endif
    float fog = 1.0 - exp2(-vFog.w * dist2);
    fragColor = vec4(mix(color, vFog.rgb, fog), vLit.a);
}
)";

// Uses the mesh program's locations for position and model matrix and leaves out the rest, so the
// same vertex and instance layout feeds both. uLightViewProj gives clip space while the mesh
// shader's uShadowMatrix gives 0..1 coordinates; both must describe the same light view, or
// shadows shift away from their casters.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// An empty main is enough, because the fixed pipeline writes the depth and the shadow pass needs
// no colour.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky is a picture of every direction (azimuth across, height up), painted once by
// kSkyBake* whenever its colours or clouds change, and looked up through a dome about the camera:
// a pixel of sky costs one texture read instead of the whole formula.
inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec2 aPicture;  // (azimuth + pi) / 2pi, the row of the direction's height
uniform mat4 uViewRotationProj;  // the camera's turn and lens, no position
uniform float uTurn;  // the sky's rotation, in turns
out vec2 vPicture;
void main() {
    vPicture = vec2(aPicture.x + uTurn, aPicture.y);
    // At the far plane (z = w): behind everything, and only where no mesh left its depth.
    gl_Position = (uViewRotationProj * vec4(aDirection, 1.0)).xyww;
}
)";

// The turn is added to the column without wrapping it, so the picture has to repeat horizontally:
// column 0.9 with a turn of 0.25 asks for 1.15 and must read 0.15. The colours were baked as sRGB
// and pass through without conversion.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vPicture;
uniform sampler2D uSky;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSky, vPicture).rgb, 1.0);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Ids 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), hence clip positions (-1,-1), (3,-1) and (-1,3): one triangle covering the whole target,
// with vPicture running 0..1 over the visible part.
inline constexpr const char* kSkyBakeVertex = R"(#version 330 core
out vec2 vPicture;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vPicture = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Row centres map exactly onto heights 0 and 1: with 64 rows the first gives (0.5 - 0.5) / 63 = 0
// and the last 63 / 63 = 1, so uRows must be above 1 and match the real target. The power below 1
// lifts the zenith colour early, a height of 0.25 already mixing in about 47% of it. Azimuth is
// multiplied by whole numbers inside the sines, so the clouds meet without a seam at the picture's
// left and right edges; a fractional factor would show one. The band keeps clouds between heights
// 0.03 and 0.6.
inline constexpr const char* kSkyBakeFragment = R"(#version 330 core
in vec2 vPicture;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uCloudCover;  // 0..1
uniform float uRows;  // the picture's height in texels: the first row is the horizon, the last overhead
out vec4 fragColor;
void main() {
    float az = vPicture.x * 6.28318530718 - 3.14159265359;
    float el = clamp((vPicture.y * uRows - 0.5) / (uRows - 1.0), 0.0, 1.0);
    float t = pow(el, 0.55);
    vec3 sky = mix(uHorizon, uZenith, t);
    // Soft bands of cloud: a few sines of azimuth and height.
    float band = smoothstep(0.03, 0.12, el) * (1.0 - smoothstep(0.35, 0.6, el));
    float n = sin(az * 5.0 + sin(az * 3.0) * 1.7) * 0.5 + sin(az * 11.0 + el * 7.0) * 0.3 + sin(el * 13.0) * 0.2;
    float cloud = uCloudCover > 0.0 ? smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.6, n * 0.5 + 0.5) * band : 0.0;
    sky = mix(sky, vec3(0.97, 0.97, 0.98), cloud * 0.75);
    fragColor = vec4(sky, 1.0);
}
)";

// The scaled-down 3D view stretched over the target: one triangle that covers it.
inline constexpr const char* kPresentVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Maps -1..1 to texture coordinates 0..1, so the scene must fill its whole texture; the texture's
// filter does the scaling. Alpha is forced to 1, so whatever transparent meshes left in the
// scene's alpha does not reach the target.
inline constexpr const char* kPresentFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. Colour sits at location 1
// here, where the mesh layout has its normal, so the shared kColor constant does not apply to this
// program.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Multiplying by alpha here means the blend must add the source as it is and scale the target by
// one minus alpha. Pure red at alpha 0.5 leaves as (0.5, 0, 0, 0.5); a blend that multiplied by
// alpha again would darken it.
inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// Expands a quad about its centre in world space, so perspective shrinks it with distance like a
// mesh. Corners run from -1 to 1, hence the half: a size of 0.3 puts an edge 0.15 m from the
// centre. uRight and uUp have to be the camera's unit axes, or the sprite tilts away from the
// viewer or changes size.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (aCorner.x * uRight + aCorner.y * uUp) * (0.5 * aCentreSize.w);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = clamp(1.0 - length(vCorner), 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a) * vColor.a;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// Positions arrive in target pixels with Y up, as in clip space, so nothing is flipped: (640, 360)
// on a 1280x720 target lands at (0, 0). Any UI scale has to be applied before this point. aLocal
// runs 0..1 across the quad and drives the fill and the rounded corners. aFill holds method,
// amount, origin and clockwise flag, numbered as in FillMethod and fillOrigin; aShape holds
// radius, width and height in one common unit. Flat outputs take one vertex's value per triangle,
// so all corners of a quad must carry the same colour, fill and shape.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec4 aShape;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec2 vLocal;
// A quad has one colour: flat, and premultiplied here rather than on every pixel.
flat out vec4 vColor;
flat out vec4 vFill;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vFill = aFill;
    vShape = aShape;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built per kind of batch: UI_GLYPH 1 for text (the font atlas only), otherwise panels with
// UI_FILL 0/1 (partly filled) and UI_IMAGE 0/1 (a picture other than plain white): a software
// rasteriser runs every line of a shader on every pixel, so each kind carries only its own work.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;  // premultiplied
flat in vec4 vFill;
flat in vec4 vShape;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
#if UI_GLYPH
    fragColor = texture(uGlyphs, vUv) * vColor;
#else
#if UI_FILL
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) {
        if ((origin == 1 ? 1.0 - vLocal.x : vLocal.x) > amount) discard;
    } else if (method == 2) {
        if ((origin == 1 ? 1.0 - vLocal.y : vLocal.y) > amount) discard;
    } else if (method == 3 && amount < 1.0) {
        if (amount <= 0.0) discard;
        vec2 d = vLocal - 0.5;
        vec2 s = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        float angle = atan(s.x * d.y - s.y * d.x, dot(s, d));  // counter-clockwise, y up
        if (vFill.w > 0.5) angle = -angle;
        if (angle < 0.0) angle += TAU;
        if (angle > amount * TAU) discard;
    }
#endif
    float cover = 1.0;
    float radius = vShape.x;
    if (radius > 0.0) {
        vec2 size = vShape.yz;
        vec2 q = abs((vLocal - 0.5) * size) - (0.5 * size - radius);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        cover = clamp(0.5 - dist, 0.0, 1.0);
    }
#if UI_IMAGE
    vec4 texel = texture(uTexture, vUv);
#else
    vec4 texel = vec4(1.0);
#endif
    fragColor = texel * vColor * cover;
#endif
}
)";

}  // namespace platform::shaders
