// The scene's shader sources. They keep to what OpenGL ES 3.0 also accepts (no geometry or compute
// stages, no OpenGL 4 features), so the same scene can be drawn on a phone.
#pragma once

namespace backend::scene_shaders {

// Lit meshes: per-vertex position, normal, uv and colour (attributes 0..3), the instance's
// matrix (4..7), colour (8), and glow with the way light falls (9); the sun with its shadow map and the sky/ground ambient light.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The shadow map's depth pass over the same attributes.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Unlit coloured, textured triangles in world space: lines, particles and texts.
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;

}  // namespace backend::scene_shaders
