// What the scene shader reads from an engine material: the main colour ("_Color") and picture
// ("_MainTex"), a glow ("_EmissionColor", added on top of the light), whether the surface ignores
// the light (a shader whose name holds "Unlit") and whether it adds its light to what is behind it
// (a shader whose name holds "Additive") instead of covering it.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace backend {

struct GlMaterialLook {
    glm::vec4 color{1.0f};
    const engine::Texture2D* texture = nullptr;
    glm::vec3 emission{0.0f};
    bool unlit = false;
    bool additive = false;

    static GlMaterialLook Of(const engine::Material& material);
};

}  // namespace backend
