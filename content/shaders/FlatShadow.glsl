// A prop's shadow: the prop itself, pressed flat onto the ground.

#include "Common"

#ifdef VERTEX
uniform vec2 Slope; // Metres in x and z for each metre of height.

void main() {
    vec4 position = WorldPosition();
    position.xz += Slope * max(position.y, 0.0);
    position.y = 0.0;
    gl_Position = ViewProjection * position;
}
#else
uniform vec4 ShadowColor;

void main() { oColor = ShadowColor; }
#endif
