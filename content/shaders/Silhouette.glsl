// A character in one flat colour, as a plane projector's light sees it.

#include "Common"

#ifdef VERTEX
uniform mat4 ProjectionMatrix;

void main() { gl_Position = ProjectionMatrix * LocalPosition(); }
#else
uniform vec4 ProjectionColor;

void main() { oColor = ProjectionColor; }
#endif
