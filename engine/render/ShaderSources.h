#pragma once
// GLSL 3.30 sources of the OpenGL renderer's programs.

namespace rk::shaders
{

// Instanced mesh: per-vertex position and normal, per-instance world matrix, colour and normal matrix.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aWorld;
layout(location = 6) in vec4 aColor;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out vec4 vLightClip;
void main()
{
    vec4 world = aWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vLightClip = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Flat colour under one directional light with filtered shadows, ambient light and distance fog.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in vec4 vLightClip;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Sunlit(float facing)
{
    if (uShadows == 0)
        return 1.0;
#ifdef GL_ES
    // A browser's software rasteriser pays for every tap. A surface turned from the sun gets none of its
    // light, so a shadow there dims nothing.
    if (facing <= 0.0)
        return 1.0;
#endif
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = mix(0.0025, 0.0006, facing);
    float sum = 0.0;
#ifdef GL_ES
    // Four filtered taps 1.5 texels apart soften the edge over about the width of the desktop's nine.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * 1.5 * uShadowTexel, p.z - bias));
    return sum / 4.0;
#else
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return sum / 9.0;
#endif
}

void main()
{
    vec3 color = vColor.rgb;
    if (uLit == 1)
    {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        float facing = max(dot(n, uToLight), 0.0);
        float shade = 1.0 - uShadowStrength * (1.0 - Sunlit(facing));
        color *= uAmbient + uLightColor * facing * shade;
    }
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Depth-only pass from the sun.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aWorld;
uniform mat4 uLightViewProjection;
void main()
{
    gl_Position = uLightViewProjection * aWorld * vec4(aPosition, 1.0);
}
)";

// Depth-only pass: nothing to write but depth.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main()
{
}
)";

// One triangle covering the screen, no vertex buffer.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main()
{
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Sky colour by the elevation of the view ray through each pixel.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main()
{
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float elevation = direction.y;
    vec3 color = elevation >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.7, elevation))
                                  : mix(uHorizon, uBottom, smoothstep(0.0, 0.3, -elevation));
    fragColor = vec4(color, 1.0);
}
)";

// Ribbons and particles: world-space triangles built on the CPU.
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aDisc;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out float vDisc;
void main()
{
    vColor = aColor;
    vUv = aUv;
    vDisc = aDisc;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particles fade out towards the rim of their quad; ribbons are solid.
inline constexpr const char* kEffectFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in float vDisc;
out vec4 fragColor;
void main()
{
    float alpha = vColor.a;
    if (vDisc > 0.5)
        alpha *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    if (alpha < 0.004)
        discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// 2D vertices in pixels from the bottom-left.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;
layout(location = 5) in vec4 aShape;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vColor2;
out vec4 vShape;
void main()
{
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vColor2 = aColor2;
    vShape = aShape;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Images, rounded rectangles, radial fills, plain colours and distance-field text, antialiased over one
// pixel. Built once per UI_MODE (a RenderQueue::UiMode value, defined after the version line): a software
// rasteriser runs every branch of a shader for every pixel, so each mode gets a program of its own code.
// On the desktop every mode also reads every input once, times a uniform never set and so zero: Mesa's
// software rasteriser compiles code per set of inputs a fragment shader reads (about 6 ms a set, kept by no
// cache), and the loading screen's first frame draws four modes. The page's shaders (GL_ES) read only what
// they use, as a browser's rasteriser pays for every input it interpolates.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vColor2;
in vec4 vShape;
uniform sampler2D uTexture;
uniform sampler2D uFont;
#ifndef GL_ES
uniform float uZero;
#endif
out vec4 fragColor;
const float kTwoPi = 6.28318530718;

vec4 Text()
{
    float distance = (texture(uFont, vUv).r - 128.0 / 255.0) * vShape.x;
    float fill = clamp(distance + 0.5, 0.0, 1.0);
    if (vShape.y <= 0.0)
        return vec4(vColor.rgb, vColor.a * fill);
    float outer = clamp(distance + vShape.y + 0.5, 0.0, 1.0);
    vec4 color = mix(vColor2, vColor, fill);
    return vec4(color.rgb, color.a * outer);
}

float RoundedCoverage()
{
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    return clamp(0.5 - distance, 0.0, 1.0);
}

float RadialCoverage()
{
    vec2 halfSize = vColor2.xy;
    vec2 p = vLocal / halfSize;
    float swept = mod((atan(p.y, p.x) - vShape.y) * vShape.z, kTwoPi) / kTwoPi;
    float coverage = swept <= vShape.x ? 1.0 : 0.0;
    if (vShape.w > 0.5)
        coverage *= clamp((1.0 - length(p)) * min(halfSize.x, halfSize.y) + 0.5, 0.0, 1.0);
    return coverage;
}

void main()
{
#if UI_MODE == 3
    fragColor = Text();
#elif UI_MODE == 4
    fragColor = vColor;
#else
    vec4 color = texture(uTexture, vUv) * vColor;
#if UI_MODE == 1
    color.a *= RoundedCoverage();
#elif UI_MODE == 2
    color.a *= RadialCoverage();
#endif
    fragColor = color;
#endif
#ifndef GL_ES
    fragColor += uZero * (vec4(vUv, vLocal) + vColor + vColor2 + vShape);
#endif
}
)";

} // namespace rk::shaders
