// The picture in slow motion. Inside a ring that opens from the middle it is tinted and grainy, and towards its edges it
// wavers and streams outwards, because each frame is mixed with a slightly enlarged copy of the last.
// A software renderer runs each instruction for every pixel, so what is the same all over the picture, or changes along
// it in straight lines, is worked out at the four corners and handed on.

#include "Common"

uniform sampler2D _MainTex;
uniform vec4 Param;     // The ring's radius; the radius at which the blur begins; grains to a hundredth of the height; their strength.
uniform vec4 Param2;    // Two random numbers; how far the picture wavers; one over the ring's width.
uniform vec4 ColorTint; // Its alpha is the flash.

const float Corner = 0.707; // The radius at the corners of the screen.

VARYING vec2 vUV;
VARYING vec2 vOutwards; // From the middle, so long that its length is the radius.
VARYING vec2 vPhase;    // Of the wavering, along the height for the sideways shift and along the width for the other.
VARYING vec2 vCell;     // The grain's cell.
VARYING vec2 vLastUV;   // Where the last picture, a little enlarged, lies.
flat VARYING vec2 vBlurRamp;   // Turns the radius into the way from where the blur begins to the corners.
flat VARYING vec3 vStrengths;  // How far the picture wavers; the grain in the middle, and more of it towards the edges.
flat VARYING vec3 vGreyTint;   // The tinted share of the greyed picture, and of its own colours.
flat VARYING vec3 vColourTint;
flat VARYING vec4 vFlash;      // The flash's white as it covers the picture, and what it leaves of the picture.
#ifdef BULLET_WAVE
flat VARYING vec3 vFront; // The ring's radius and one over its width, both in widths, and how much its crest shows.
#endif

#ifdef VERTEX
uniform float Time;

void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 outwards = aUV - 0.5;
    vUV = aUV;
    vOutwards = outwards * size * (2.0 * Corner / length(size));
    vPhase = aUV.yx * 3.0 + Time * vec2(0.4, 0.3);
    vCell = aUV * size * (Param.z * 100.0 / size.y);
    vLastUV = aUV - outwards * 0.01;

    float blurWidth = 1.0 / (Corner - Param.y);
    vBlurRamp = vec2(blurWidth, -Param.y * blurWidth);
    vStrengths = vec3(Param2.z * 0.5, Param.w * 0.06, Param.w * 0.2);
    // Cooler and paler, while whatever is hot keeps its colour.
    vec3 tint = ColorTint.rgb * vec3(0.94, 1.04, 1.04);
    vGreyTint = tint * 0.28;
    vColourTint = tint * 0.72;
    float flash = clamp(ColorTint.a * 0.6, 0.0, 1.0);
    vFlash = vec4(vec3(0.92, 1.0, 1.0) * flash, 1.0 - flash);
#ifdef BULLET_WAVE
    vFront = vec3(Param.x * Param2.w, Param2.w, smoothstep(0.8, 0.66, Param.x));
#endif
    gl_Position = vec4(aUV * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D PrevTexture;

float Grain(vec2 cell) {
    vec2 scrambled = fract(cell * vec2(0.1031, 0.1973) + Param2.xy);
    scrambled += dot(scrambled, scrambled.yx + 19.19);
    return fract(scrambled.x * scrambled.y) - 0.5;
}

vec2 Zigzag(vec2 phase) { return abs(fract(phase) - 0.5) * 4.0 - 1.0; }

void main() {
    float radius = length(vOutwards);
    float blur = clamp(radius * vBlurRamp.x + vBlurRamp.y, 0.0, 1.0);
    float edge = blur * blur * (3.0 - 2.0 * blur);
    vec2 uv = vUV;
#ifdef BULLET_WAVE
    float behindFront = vFront.x - radius * vFront.y;
    float inside = smoothstep(0.0, 0.35, behindFront);
    float crest = inside * smoothstep(1.0, 0.1, behindFront) * vFront.z;
    edge *= inside;
    uv -= (vUV - 0.5) * (crest * 0.16);
#endif
    vec3 scene = texture(_MainTex, uv + Zigzag(vPhase) * (vStrengths.x * edge)).rgb;

    float light = dot(scene, vec3(0.3, 0.55, 0.15));
    float heat = clamp((scene.r - scene.b) * 3.0, 0.0, 1.0);
    vec3 colour = mix(vGreyTint * light + vColourTint * scene, scene, heat);
    float smear = edge * edge;
    colour *= (1.14 - 0.2 * light) * (1.0 - 0.3 * smear);
    colour += Grain(floor(vCell)) * (vStrengths.y + vStrengths.z * edge);
#ifdef BULLET_WAVE
    colour = mix(scene, colour, inside) + vec3(0.1, 0.42, 0.42) * (crest * crest);
#endif
    colour = mix(colour, texture(PrevTexture, vLastUV).rgb, smear * 0.55);
    oColor = vec4(colour * vFlash.a + vFlash.rgb, 1.0);
}
#endif
