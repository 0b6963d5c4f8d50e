// Darkens the ground where a plane projector's image covers it, a little less far from the feet.
// Keyword: WET lets the image waver, at a speed of TimeRate.

#include "Common"
#include "Lighting"

VARYING vec2 vUV;

#ifdef VERTEX
const float Clearance = 0.14; // It slides up the line of sight to this height, to lie over rails and sleepers.

void main() {
    vec4 position = WorldPosition();
    vec3 toEye = ToEye(position.xyz);
    position.xyz += toEye * Clearance / max(toEye.y, 4.0 * Clearance);
    vUV = aUV;
    gl_Position = ViewProjection * position;
}
#else
uniform sampler2D ProjectionTexture;
uniform vec4 ProjectionTextureUV;
uniform vec4 PivotUV;
uniform vec4 ShadowColor;
uniform float Time;
uniform float TimeRate;

void main() {
    vec2 uv = vUV;
    float reach = clamp(uv.y - PivotUV.y, 0.0, 1.0);
#ifdef WET
    uv.x += sin(uv.y * 46.0 - Time * TimeRate * 200.0) * (0.004 + 0.02 * reach);
#endif
    float cover = texture(ProjectionTexture, uv * ProjectionTextureUV.xy + ProjectionTextureUV.zw).a;
    oColor = vec4(mix(vec3(1.0), ShadowColor.rgb, cover * (1.0 - 0.35 * reach)), 1.0);
}
#endif
