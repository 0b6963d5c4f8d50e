// A round spot of light, worked out rather than looked up: far cheaper than a texture without a graphics card.
// Keyword: BILLBOARD opens a quad of no size towards the camera, to the half width and height in its extras.

#include "Common"
#include "Lighting"

VARYING vec2 vAt;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _Color;
uniform float _Alpha;
uniform vec4 Window; // Scale and offset from the quad to the spot, whose radius is 1.

void main() {
    vAt = aUV * Window.xy + Window.zw;
    vColor = aColor * _Color * vec4(1.0, 1.0, 1.0, _Alpha);
    vec4 position = WorldPosition();
#ifdef BILLBOARD
    vec3 toEye = normalize(ToEye(position.xyz));
    vec3 right = normalize(cross(toEye, vec3(0.001, 1.0, 0.0)));
    vec2 corner = vAt * aExtra.xy;
    position.xyz += right * corner.x + cross(right, toEye) * corner.y + toEye * min(aExtra.x, 0.35);
#endif
    gl_Position = ViewProjection * position;
}
#else
uniform vec4 Profile; // Radii: full up to x; a hole that closes from y to z. w is how sharply it peaks.

void main() {
    float radius = length(vAt);
    float light = (1.0 - smoothstep(Profile.x, 1.0, radius)) * smoothstep(Profile.y, Profile.z, radius);
    oColor = vec4(vColor.rgb, vColor.a * light * mix(1.0, light, Profile.w));
}
#endif
