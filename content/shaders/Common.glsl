// What the engine gives every shader. See docs/rendering.md.

uniform mat4 Model;
uniform mat4 ViewProjection;

#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
in vec4 aExtra;

#ifdef SKINNED
in vec2 aBones;
in float aBoneBlend;
uniform mat3x4 Bones[MAX_BONES]; // The three rows of each bone's matrix.

mat3x4 Skin() { return Bones[int(aBones.x)] * (1.0 - aBoneBlend) + Bones[int(aBones.y)] * aBoneBlend; }
vec4 LocalPosition() { return vec4(vec4(aPosition, 1.0) * Skin(), 1.0); }
vec3 LocalNormal() { return vec4(aNormal, 0.0) * Skin(); }
#else
vec4 LocalPosition() { return vec4(aPosition, 1.0); }
vec3 LocalNormal() { return aNormal; }
#endif

vec4 WorldPosition() { return Model * LocalPosition(); }
vec3 WorldNormal() { return normalize(mat3(Model) * LocalNormal()); }
#else
out vec4 oColor;
#endif
