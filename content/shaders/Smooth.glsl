// Smooths the edges of the scene as a frame goes to the screen, for far less than drawing it with several samples a
// pixel would cost. A pixel on an edge is blended with what lies beside it along the edge.
// Alpha says how much of a pixel is the scene: widgets laid over it lower it, and keep their own edges as drawn.

#define OWN_FRAGMENT
#include "Copy"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec2 PictureCorner; // Where the frame lies in the target, in pixels.

const float EdgeShare = 0.125; // The least contrast that makes an edge, as a share of the brightest corner.
const float EdgeLeast = 0.04;  // And the least in the dark.
const float Reach = 4.0;       // The farthest that a pixel looks along its edge, in pixels.

float Luma(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)); }

vec4 Corner(ivec2 pixel, ivec2 step) {
    return texelFetch(_MainTex, clamp(pixel + step, ivec2(0), textureSize(_MainTex, 0) - 1), 0);
}

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy - PictureCorner);
    vec4 middle = texelFetch(_MainTex, pixel, 0);
    float m = Luma(middle);
    float ul = Luma(Corner(pixel, ivec2(-1, 1)));
    float ur = Luma(Corner(pixel, ivec2(1, 1)));
    float dl = Luma(Corner(pixel, ivec2(-1, -1)));
    float dr = Luma(Corner(pixel, ivec2(1, -1)));
    float darkest = min(m, min(min(ul, ur), min(dl, dr)));
    float brightest = max(m, max(max(ul, ur), max(dl, dr)));
    if (middle.a <= 0.0 || brightest - darkest < max(EdgeLeast, brightest * EdgeShare)) {
        oColor = vec4(middle.rgb, 1.0);
        return;
    }

    // Brightness changes most across an edge, so the edge runs at right angles to that.
    vec2 along = vec2((dl + dr) - (ul + ur), (ur + dr) - (ul + dl));
    float damping = max((ul + ur + dl + dr) * (0.25 / 8.0), 1.0 / 128.0);
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damping), -Reach, Reach) * texel;
    vec2 uv = (vec2(pixel) + 0.5) * texel;
    // Two filtered reads, a third of the way out on each side, take in as much of the edge as more reads nearer and
    // farther would; and a software renderer makes every read for every pixel, on an edge or not.
    vec4 blended = (texture(_MainTex, uv - along / 3.0) + texture(_MainTex, uv + along / 3.0)) * 0.5;
    // Reaching that far may cross into another edge; then only half of the blend is the safer choice.
    float b = Luma(blended);
    if (b < darkest || b > brightest) blended = mix(middle, blended, 0.5);
    oColor = vec4(mix(middle.rgb, blended.rgb, middle.a), 1.0);
}
#endif
