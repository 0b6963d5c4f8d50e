// A character as a plane projector's light sees it, drawn into a red-only mask: how much it covers is the alpha of
// ProjectionColor.

#include "Common"

#ifdef VERTEX
uniform mat4 ProjectionMatrix;

void main() { gl_Position = ProjectionMatrix * LocalPosition(); }
#else
uniform vec4 ProjectionColor;

void main() { oColor = vec4(ProjectionColor.a); }
#endif
