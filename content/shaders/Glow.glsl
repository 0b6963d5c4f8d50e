// A round spot of light, worked out rather than looked up: far cheaper than a texture without a graphics card.

#include "Common"

VARYING vec2 vAt;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 Window; // Scale and offset from the quad to the spot, whose radius is 1.

void main() {
    vAt = aUV * Window.xy + Window.zw;
    vColor = aColor * _Color;
    gl_Position = ViewProjection * WorldPosition();
}
#else
uniform vec4 Profile; // Radii: full up to x; a hole that closes from y to z. w is how sharply it peaks.

void main() {
    float radius = length(vAt);
    float light = (1.0 - smoothstep(Profile.x, 1.0, radius)) * smoothstep(Profile.y, Profile.z, radius);
    oColor = vec4(vColor.rgb, vColor.a * light * mix(1.0, light, Profile.w));
}
#endif
