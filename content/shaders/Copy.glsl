// A full-screen copy, and the vertex stage for most other passes of its kind.

#include "Common"

VARYING vec2 vUV;

#ifdef VERTEX
void main() {
    vUV = aUV;
    gl_Position = vec4(aUV * 2.0 - 1.0, 0.0, 1.0);
}
#elif !defined(OWN_FRAGMENT)
uniform sampler2D _MainTex;

void main() { oColor = texture(_MainTex, vUV); }
#endif
