// Figures, guns and vehicles, lit pixel by pixel. Each vertex takes its colour from one texel of the palette.
// Keywords: TWO_SIDED lights the back of cloth as a front; SATURATE scales the colour's saturation.

#include "Common"
#include "Lighting"

VARYING vec3 vNormal;
VARYING vec3 vToEye;
VARYING vec3 vBase;
VARYING vec3 vSurface; // Emissive amount, rim strength, fog.

#ifdef VERTEX
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float SaturatePower;

void main() {
    vec4 position = WorldPosition();
    vec3 toEye = ToEye(position.xyz);
    vNormal = WorldNormal();
    vToEye = normalize(toEye);
    vBase = texelFetch(_MainTex, ivec2(min(aUV, 0.9999) * vec2(textureSize(_MainTex, 0))), 0).rgb * aColor.rgb * _Color.rgb;
#ifdef SATURATE
    vBase = mix(vec3(dot(vBase, vec3(0.3, 0.59, 0.11))), vBase, SaturatePower);
#endif
    vSurface = vec3(aExtra.x, aExtra.y * _Color.g, Fog(position.xyz, toEye, aExtra.x));
    gl_Position = ViewProjection * position;
}
#else
uniform vec4 RimColor; // Alpha is its strength.
uniform float _Alpha;

void main() {
    vec3 normal = normalize(vNormal);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) normal = -normal;
#endif
    vec3 color = vBase * Light(normal) + RimColor.rgb * (RimColor.a * vSurface.y * Rim(normal, vToEye));
    oColor = vec4(mix(mix(color, vBase, vSurface.x), FogColor.rgb, vSurface.z), _Alpha);
}
#endif
