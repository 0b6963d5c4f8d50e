// Puts back a camera's kept picture of its backdrop, pixel for pixel, with its depth.

#define OWN_FRAGMENT
#include "Copy"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D Depth;

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    oColor = texelFetch(_MainTex, pixel, 0);
    gl_FragDepth = texelFetch(Depth, pixel, 0).r;
}
#endif
