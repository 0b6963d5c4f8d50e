// The game's light: a sky-to-ground ambient, one hard-edged key, a coloured rim, then fog. There is no gamma step.

uniform vec4 Eye; // A point, or with w = 0 the direction towards an orthographic camera.
uniform vec4 DepthPlane; // An orthographic camera's: dot(position, xyz) + w is how far in front of it a point lies.
uniform vec3 KeyDirection;
uniform vec3 KeyColor;
uniform vec3 SkyColor;
uniform vec3 GroundColor;
uniform vec3 RimDirection;
uniform vec4 FogColor; // Alpha is the most that fog covers.
uniform vec2 FogRamp;  // Distance times x plus y runs from 0 to 1 through the fog.

vec3 ToEye(vec3 position) { return Eye.xyz - position * Eye.w; }

// The light from the cosines of the normal with the key and with the way up.
vec3 Light(float key, float up) {
    return mix(GroundColor, SkyColor, up * 0.5 + 0.5) + KeyColor * smoothstep(0.20, 0.26, key) * (0.62 + 0.38 * key);
}

vec3 Light(vec3 normal) { return Light(dot(normal, KeyDirection), normal.y); }

// The rim from the cosines of the normal with the way to the eye and with the rim's direction.
float Rim(float toEye, float toRim) { return smoothstep(0.42, 0.60, 1.0 - toEye) * smoothstep(0.0, 0.35, toRim); }

float Rim(vec3 normal, vec3 toEye) { return Rim(dot(normal, toEye), dot(normal, RimDirection)); }

// What glows shines through the fog. Without a perspective, fog thickens with depth alone.
float Fog(vec3 position, vec3 toEye, float emissive) {
    float distance = Eye.w > 0.0 ? length(toEye) : dot(position, DepthPlane.xyz) + DepthPlane.w;
    return clamp(distance * FogRamp.x + FogRamp.y, 0.0, 1.0) * FogColor.a * (1.0 - 0.6 * emissive);
}

#ifdef FRAGMENT
uniform vec4 VignetteColor; // Alpha is its strength in the corners.
uniform vec4 PixelToView;   // Scale and offset from a pixel to -1..1 across the viewport.

// Scenery darkens its own corners, which saves a pass over the whole screen.
float Vignette() {
    vec2 at = gl_FragCoord.xy * PixelToView.xy + PixelToView.zw;
    return clamp(dot(at, at) * 0.66 - 0.22, 0.0, 1.0) * VignetteColor.a;
}
#endif
