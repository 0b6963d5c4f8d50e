// The picture in slow motion. Inside a ring that opens from the middle it is tinted and grainy, and towards its edges it
// wavers and streams outwards, because each frame is mixed with a slightly enlarged copy of the last.

#define OWN_FRAGMENT
#include "Copy"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D PrevTexture;
uniform vec4 Param;     // The ring's radius; the radius at which the blur begins; grains to a hundredth of the height; their strength.
uniform vec4 Param2;    // Two random numbers; how far the picture wavers; one over the ring's width.
uniform vec4 ColorTint; // Its alpha is the flash.
uniform float Time;

const float Corner = 0.707; // The radius at the corners of the screen.

float Grain(vec2 cell) {
    vec2 scrambled = fract(cell * vec2(0.1031, 0.1973) + Param2.xy);
    scrambled += dot(scrambled, scrambled.yx + 19.19);
    return fract(scrambled.x * scrambled.y) - 0.5;
}

vec2 Zigzag(vec2 phase) { return abs(fract(phase) - 0.5) * 4.0 - 1.0; }

void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 outwards = vUV - 0.5;
    float radius = length(outwards * size) * (2.0 * Corner / length(size));
    float inside = 1.0;
    float crest = 0.0;
#ifdef BULLET_WAVE
    float behindFront = (Param.x - radius) * Param2.w;
    inside = smoothstep(0.0, 0.35, behindFront);
    crest = inside * smoothstep(1.0, 0.1, behindFront) * smoothstep(0.8, 0.66, Param.x);
#endif
    float edge = smoothstep(Param.y, Corner, radius) * inside;

    vec2 waver = Zigzag(vUV.yx * 3.0 + Time * vec2(0.4, 0.3)) * (Param2.z * edge * 0.5);
    vec3 scene = texture(_MainTex, vUV + waver - outwards * (crest * 0.16)).rgb;

    // Cooler and paler, while whatever is hot keeps its colour.
    float light = dot(scene, vec3(0.3, 0.55, 0.15));
    float heat = clamp((scene.r - scene.b) * 3.0, 0.0, 1.0);
    vec3 graded = mix(mix(vec3(light), scene, 0.72) * ColorTint.rgb * vec3(0.94, 1.04, 1.04), scene, heat);
    graded = (graded * (1.14 - 0.2 * light)) * (1.0 - 0.3 * edge * edge);
    graded += Grain(floor(vUV * size * (Param.z * 100.0 / size.y))) * Param.w * (0.06 + 0.2 * edge);

    vec3 colour = mix(scene, graded, inside) + vec3(0.1, 0.42, 0.42) * (crest * crest);
    colour = mix(colour, texture(PrevTexture, vUV - outwards * 0.01).rgb, edge * edge * 0.55);
    oColor = vec4(mix(colour, vec3(0.92, 1.0, 1.0), clamp(ColorTint.a * 0.6, 0.0, 1.0)), 1.0);
}
#endif
