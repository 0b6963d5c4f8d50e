// Figures, guns and vehicles. Each vertex takes its colour from one texel of the palette.
// Keywords: TWO_SIDED lights the back of cloth as a front; SATURATE scales the colour's saturation.

#include "Common"
#include "Lighting"

// The vertices settle what fog and glow leave of the colour, and the cosines of the normal that the light is cut
// from; a pixel only turns those into the key's hard edge and the rim. Across a flat face the cosines change as
// the normal would, so the picture is the same as with a normal in each pixel, and the pixel does far less.
// The colour is vLit times the light, plus vRim times the rim, plus vGlow.
VARYING vec3 vLit;
VARYING vec3 vRim;
VARYING vec3 vGlow;
VARYING vec4 vCosines; // The normal's with the key, the way up, the way to the eye and the rim's direction.

#ifdef VERTEX
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float SaturatePower;
uniform vec4 RimColor; // Alpha is its strength.

void main() {
    vec4 position = WorldPosition();
    vec3 toEye = ToEye(position.xyz);
    vec3 normal = WorldNormal();
    vCosines = vec4(dot(normal, KeyDirection), normal.y, dot(normal, normalize(toEye)), dot(normal, RimDirection));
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
    vec4 cosines = vCosines;
#ifdef TWO_SIDED
    if (!gl_FrontFacing) cosines = -cosines;
#endif
    oColor = vec4(vLit * Light(cosines.x, cosines.y) + vRim * Rim(cosines.z, cosines.w) + vGlow, _Alpha);
}
#endif
