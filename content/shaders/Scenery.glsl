// Ground and props. They fill the screen and their faces are flat, so they are lit at the vertices.

#include "Common"
#include "Lighting"

VARYING vec3 vColor;

#ifdef VERTEX
uniform vec4 RimColor;

void main() {
    vec4 position = WorldPosition();
    vec3 toEye = ToEye(position.xyz);
    vec3 normal = WorldNormal();
#ifdef TWO_SIDED
    normal = faceforward(normal, -toEye, normal);
#endif
    vec3 color = aColor.rgb * Light(normal) + RimColor.rgb * (RimColor.a * Rim(normal, normalize(toEye)));
    vColor = mix(mix(color, aColor.rgb, aExtra.x), FogColor.rgb, Fog(position.xyz, toEye, aExtra.x));
    gl_Position = ViewProjection * position;
}
#else
void main() { oColor = vec4(mix(vColor, VignetteColor.rgb, Vignette()), 1.0); }
#endif
