// Figures, guns and vehicles, lit pixel by pixel. Each vertex takes its colour from one texel of the palette.
// Keywords: TWO_SIDED lights the back of cloth as a front; SATURATE scales the colour's saturation.

#include "Common"
#include "Lighting"

// What fog and glow leave of the lit colour is settled at the vertices, so that a pixel only lights its normal:
// its colour is vLit times the light, plus vRim times the rim, plus vGlow.
VARYING vec3 vNormal;
VARYING vec3 vToEye;
VARYING vec3 vLit;
VARYING vec3 vRim;
VARYING vec3 vGlow;

#ifdef VERTEX
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float SaturatePower;
uniform vec4 RimColor; // Alpha is its strength.

void main() {
    vec4 position = WorldPosition();
    vec3 toEye = ToEye(position.xyz);
    vNormal = WorldNormal();
    vToEye = normalize(toEye);
    vec3 base = texelFetch(_MainTex, ivec2(min(aUV, 0.9999) * vec2(textureSize(_MainTex, 0))), 0).rgb * aColor.rgb * _Color.rgb;
#ifdef SATURATE
    base = mix(vec3(dot(base, vec3(0.3, 0.59, 0.11))), base, SaturatePower);
#endif
    float fog = Fog(position.xyz, toEye, aExtra.x);
    float clear = (1.0 - aExtra.x) * (1.0 - fog);
    vLit = base * clear;
    vRim = RimColor.rgb * (RimColor.a * aExtra.y * _Color.g * clear);
    vGlow = base * (aExtra.x * (1.0 - fog)) + FogColor.rgb * fog;
    gl_Position = ViewProjection * position;
}
#else
uniform float _Alpha;

void main() {
    vec3 normal = normalize(vNormal);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) normal = -normal;
#endif
    oColor = vec4(vLit * Light(normal) + vRim * Rim(normal, vToEye) + vGlow, _Alpha);
}
#endif
