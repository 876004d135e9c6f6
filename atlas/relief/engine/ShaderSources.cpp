/*
 * Holds the shader texts as raw strings, one vertex and one fragment stage for each program. The
 * stages of a pair are tied by their varyings, whose names and types must agree or the program
 * does not link. Terrain and water compute light per vertex: normals are transformed with w = 0,
 * so a translation has no effect, and faces turned away from the light keep only the ambient part.
 * In the water, each ripple lies in 0 to 2, so eight of them divided by 16 give a brightness of 0
 * to 1. Text maps pixels to clip space: in a window 800 wide, x = 0, 400 and 800 become -1, 0 and
 * 1.
 */
#include "ShaderSources.h"

namespace NMap3D {

// Terrain: per-vertex diffuse light (ambient plus directional), the map picture blended
// into the second picture by uPhase. uSamplerIso and uUseIso are declared for the iso-line
// picture, which is never drawn.
const char *const shader_vert_3d = R"(#version 110
attribute vec3 aVertexPosition;
attribute vec3 aVertexNormal;
attribute vec2 aTextureCoord;
uniform mat4 uMVMatrix;
uniform mat4 uPMatrix;
uniform mat4 uNMatrix;
uniform vec3 uAmbientColor;
uniform vec3 uLightingDirection;
uniform vec3 uDirectionalColor;
uniform bool uUseLight;
varying vec2 vTextureCoord;
varying vec3 vLightWeighting;
void main()
{
    gl_Position = uPMatrix * uMVMatrix * vec4(aVertexPosition, 1.0);
    vTextureCoord = aTextureCoord;
    if (!uUseLight) {
        vLightWeighting = vec3(1.0, 1.0, 1.0);
    } else {
        vec4 transformedNormal = uNMatrix * vec4(aVertexNormal, 0.0);
        float weighting = max(dot(transformedNormal, vec4(uLightingDirection, 0.0)), 0.0);
        vLightWeighting = uAmbientColor + uDirectionalColor * weighting;
    }
}
)";

const char *const shader_frag_3d = R"(#version 110
varying vec2 vTextureCoord;
varying vec3 vLightWeighting;
uniform sampler2D uSampler;
uniform sampler2D uSamplerPhase2;
uniform sampler2D uSamplerIso;
uniform bool uUseTexture;
uniform bool uUseIso;
uniform vec4 uColor;
uniform float uPhase;
void main()
{
    vec4 color;
    if (uUseTexture)
        color = mix(texture2D(uSampler, vTextureCoord), texture2D(uSamplerPhase2, vTextureCoord), uPhase);
    else
        color = uColor;
    gl_FragColor = vec4(color.rgb * vLightWeighting, color.a);
}
)";

// Water: the plane lifted by uWaterLevel and always lit.
const char *const shader_vert_water = R"(#version 110
attribute vec3 aVertexPosition;
attribute vec3 aVertexNormal;
attribute vec2 aTextureCoord;
uniform mat4 uMVMatrix;
uniform mat4 uPMatrix;
uniform mat4 uNMatrix;
uniform vec3 uAmbientColor;
uniform vec3 uLightingDirection;
uniform vec3 uDirectionalColor;
uniform bool uUseLight;
uniform float uWaterLevel;
varying vec2 vTextureCoord;
varying vec3 vLightWeighting;
void main()
{
    gl_Position = uPMatrix * uMVMatrix * vec4(aVertexPosition.xy, aVertexPosition.z + uWaterLevel, 1.0);
    vTextureCoord = aTextureCoord;
    vec4 transformedNormal = uNMatrix * vec4(aVertexNormal, 0.0);
    float weighting = max(dot(transformedNormal, vec4(uLightingDirection, 0.0)), 0.0);
    vLightWeighting = uAmbientColor + uDirectionalColor * weighting;
}
)";

// Concentric ripples around eight wandering centres (x, y, frequency), a translucent blue
// whose alpha follows its brightness from 0.25 to 0.6.
const char *const shader_frag_water = R"(#version 110
varying vec2 vTextureCoord;
varying vec3 vLightWeighting;
uniform vec3 pos0;
uniform vec3 pos1;
uniform vec3 pos2;
uniform vec3 pos3;
uniform vec3 pos4;
uniform vec3 pos5;
uniform vec3 pos6;
uniform vec3 pos7;
uniform float phase;
float ripple(vec3 p)
{
    return sin(distance(p.xy, vTextureCoord) * p.z + phase) + 1.0;
}
void main()
{
    float sd = (ripple(pos0) + ripple(pos1) + ripple(pos2) + ripple(pos3) + ripple(pos4) + ripple(pos5)
                + ripple(pos6) + ripple(pos7)) / 16.0;
    vec3 color = vec3(0.2 * sd, 0.5 * sd, 0.3 + 0.7 * sd);
    gl_FragColor = vec4(color * vLightWeighting, 0.5 * color.b + 0.1);
}
)";

// Text: positions in window pixels from the lower left corner.
const char *const shader_vert_2d = R"(#version 110
attribute vec2 aVertexPosition;
attribute vec2 aTextureCoord;
uniform float uWindowWidth;
uniform float uWindowHeight;
uniform vec2 uPos;
varying vec2 vTextVary;
void main()
{
    gl_Position = vec4(aVertexPosition.x / (uWindowWidth * 0.5) - 1.0,
                       aVertexPosition.y / (uWindowHeight * 0.5) - 1.0, 0.0, 1.0);
    vTextVary = aTextureCoord;
}
)";

// The texel goes out unchanged, without light or tint, so the text's colour and transparency have
// to be in the texture already. Its alpha shows the background through only while blending is
// enabled.
const char *const shader_frag_2d = R"(#version 110
varying vec2 vTextVary;
uniform sampler2D uSampler;
void main()
{
    gl_FragColor = texture2D(uSampler, vTextVary);
}
)";

} // namespace NMap3D
