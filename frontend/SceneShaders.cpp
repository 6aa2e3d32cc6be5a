#include "frontend/SceneShaders.h"

#include <string>

namespace horde::frontend::shaders {

// Tone mapping (identity up to a knee, then a rational shoulder towards white with the same
// slope at the knee, so authored colours stay as they are and only highlights and emission are
// compressed) and the ambiance's grading.
const char* const kGradeGlsl = R"(
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uGain;
vec3 ToneMap(vec3 x) {
    const float knee = 0.7;
    vec3 t = max(x - vec3(knee), vec3(0.0)) / (1.0 - knee);
    return min(x, vec3(knee)) + (1.0 - knee) * t / (vec3(1.0) + t);
}
vec3 Grade(vec3 c) {
    c = ToneMap(max(c, vec3(0.0)) * uExposure);
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(l), c, uSaturation);
    c = (c - vec3(0.5)) * uContrast + vec3(0.5);
    return clamp(c * uGain, 0.0, 1.0);
}
)";

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // Scaled scenery is merged with its normals already in world space; what remains is scaled
    // uniformly, so the model matrix turns normals as well as its inverse transpose would.
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * w;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uMainTex;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uMainST;
uniform float uWorldTiling;
uniform float uGloss;
uniform float uRimScale;
uniform int uUnlit;
uniform int uDirectOut;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uDirCount;
uniform vec3 uDirDir[3];
uniform vec3 uDirColor[3];
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uRimColor;
uniform float uRimPower;
uniform float uRimFill;
uniform mat4 uLightViewProj;
uniform int uShadowTaps;
uniform float uShadowTexel;
uniform float uNormalOffset;
uniform float uShadowDistance;
out vec4 fragColor;

float SunShadow(vec3 n, float camDist) {
    vec4 p = uLightViewProj * vec4(vWorld + n * uNormalOffset, 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) {
        return 1.0;
    }
    // The map compares in hardware and filters the four texels around the point: one tap gives
    // soft-edged shadows; high quality averages four taps a texel apart for a wider penumbra.
    float lit;
    if (uShadowTaps == 1) {
        lit = textureLod(uShadowMap, s, 0.0);
    } else {
        lit = textureLod(uShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * uShadowTexel, s.z), 0.0);
        lit += textureLod(uShadowMap, vec3(s.xy + vec2(0.5, -0.5) * uShadowTexel, s.z), 0.0);
        lit += textureLod(uShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * uShadowTexel, s.z), 0.0);
        lit += textureLod(uShadowMap, vec3(s.xy + vec2(0.5, 0.5) * uShadowTexel, s.z), 0.0);
        lit *= 0.25;
    }
    return mix(lit, 1.0, smoothstep(uShadowDistance * 0.8, uShadowDistance, camDist));
}

vec2 Uv(vec3 n) {
    if (uWorldTiling > 0.0) {
        // Tiled in world space along the axis the surface faces most: scaled boxes and merged
        // scenery keep one texel size everywhere.
        vec3 a = abs(n);
        vec2 w = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
        return w / uWorldTiling * uMainST.xy + uMainST.zw;
    }
    return vUv * uMainST.xy + uMainST.zw;
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 albedo = vColor * texture(uMainTex, Uv(n));
    vec3 toCam = uCamPos - vWorld;
    float camDist = length(toCam);
    vec3 v = toCam / max(camDist, 0.0001);
    vec3 c;
    if (uUnlit != 0) {
        c = albedo.rgb + vEmission;
    } else {
        float up = n.y;
        vec3 diffuse = up >= 0.0 ? mix(uAmbEquator, uAmbSky, up) : mix(uAmbEquator, uAmbGround, -up);
        vec3 spec = vec3(0.0);
        if (uHasSun != 0) {
            float ndl = max(dot(n, -uSunDir), 0.0);
            float sh = uShadowTaps > 0 ? SunShadow(n, camDist) : 1.0;
            diffuse += uSunColor * ndl * sh;
            vec3 h = normalize(v - uSunDir);
            float shininess = mix(8.0, 96.0, uGloss);
            spec += uSunColor * pow(max(dot(n, h), 0.0), shininess) * uGloss * sh * step(0.0001, ndl);
        }
        for (int i = 0; i < 3; ++i) {
            if (i >= uDirCount) break;
            diffuse += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
        }
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPos[i] - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / max(uPointRange[i], 0.001), 0.0, 1.0);
            diffuse += uPointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * fall * fall;
        }
        // Rim on sideways surfaces only: floors and roofs seen at a grazing angle stay as lit.
        float rim = pow(1.0 - max(dot(n, v), 0.0), uRimPower) * (1.0 - abs(n.y)) * uRimScale;
        diffuse += uRimColor * (uRimFill * uRimScale);
        c = albedo.rgb * diffuse + spec + uRimColor * rim + vEmission;
    }
    if (uFog != 0) {
        float f = clamp((camDist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    if (uDirectOut != 0) {
        c = Grade(c);
    }
    fragColor = vec4(c, albedo.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

const char* const kDepthFragment = R"(
void main() {}
)";

const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vNdc;
void main() {
    vNdc = aCorner * 2.0;
    // On the far plane: drawn after the opaque scene, only where nothing stands.
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uDirectOut;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(y, 0.6)) : mix(uHorizon, uGround, pow(min(-y * 4.0, 1.0), 0.7));
    if (uHasSun != 0) {
        float d = max(dot(dir, -uSunDir), 0.0);
        c += uSunColor * (smoothstep(0.9990, 0.9995, d) * 3.0 + pow(d, 48.0) * 0.35);
    }
    if (uDirectOut != 0) {
        c = Grade(c);
    }
    fragColor = vec4(c, 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iPos;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 p = iPos + (uRight * aCorner.x + uUp * aCorner.y) * iSize;
    vColor = iColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

const char* const kFullScreenVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner + vec2(0.5);
    gl_Position = vec4(aCorner * 2.0, 0.0, 1.0);
}
)";

std::string Graded(const char* body) {
    return std::string(kGradeGlsl) + body;
}

// One pass from the HDR picture to the screen: FXAA (where the corners' luma says an edge
// crosses the pixel, blend along it), then tone mapping and grading, the desaturation overlay
// and the vignette.
const char* const kFinishFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexel;
uniform int uFxaa;
uniform float uVignette;
uniform float uAspect;
uniform float uDesaturate;
uniform vec3 uDesaturateTint;
out vec4 fragColor;

// Perceived brightness of an HDR colour, squeezed into 0..1 as the tone mapping will.
float Luma(vec3 c) {
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    return l / (1.0 + l);
}

vec3 Fxaa(vec2 uv) {
    // The pixel and its corners unfiltered: exact texels are the cheapest reads.
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 hi = textureSize(uImage, 0) - ivec2(1);
    vec3 m = texelFetch(uImage, p, 0).rgb;
    float lM = Luma(m);
    float lNW = Luma(texelFetch(uImage, clamp(p + ivec2(-1, -1), ivec2(0), hi), 0).rgb);
    float lNE = Luma(texelFetch(uImage, clamp(p + ivec2(1, -1), ivec2(0), hi), 0).rgb);
    float lSW = Luma(texelFetch(uImage, clamp(p + ivec2(-1, 1), ivec2(0), hi), 0).rgb);
    float lSE = Luma(texelFetch(uImage, clamp(p + ivec2(1, 1), ivec2(0), hi), 0).rgb);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.02, lMax * 0.125)) {
        return m;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uImage, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uImage, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uImage, uv - dir * 0.5).rgb + texture(uImage, uv + dir * 0.5).rgb);
    float lB = Luma(b);
    return (lB < lMin || lB > lMax) ? a : b;
}

void main() {
    vec3 c = Grade(uFxaa != 0 ? Fxaa(vUv) : texelFetch(uImage, ivec2(gl_FragCoord.xy), 0).rgb);
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(l) * uDesaturateTint, uDesaturate);
    vec2 d = (vUv - vec2(0.5)) * vec2(uAspect, 1.0) * 1.25;
    c *= clamp(1.0 - uVignette * dot(d, d), 0.0, 1.0);
    fragColor = vec4(c, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform int uEdges;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = uColor * texture(uTex, vUv);
    if (uEdges != 0) {
        float d = length((vUv - vec2(0.5)) * 2.0) * 0.7071;
        c.a *= clamp(smoothstep(0.3, 1.0, d) * 1.5, 0.0, 1.0);
    }
    fragColor = c;
}
)";

} // namespace horde::frontend::shaders
