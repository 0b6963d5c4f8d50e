// Texture times vertex colour times tint. Keyword: UNTEXTURED leaves the texture out, which is much cheaper.

#include "Common"

VARYING vec2 vUV;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _Color;
uniform float _Alpha;

void main() {
    vUV = aUV;
    vColor = aColor * _Color * vec4(1.0, 1.0, 1.0, _Alpha);
    gl_Position = ViewProjection * WorldPosition();
}
#else
uniform sampler2D _MainTex;

void main() {
#ifdef UNTEXTURED
    oColor = vColor;
#else
    oColor = texture(_MainTex, vUV) * vColor;
#endif
}
#endif
