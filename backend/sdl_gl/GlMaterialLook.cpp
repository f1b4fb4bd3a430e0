// Reading a material's look.
#include "backend/sdl_gl/GlMaterialLook.h"

#include "engine/render/Material.h"

namespace backend {

// Copies a material's look into a plain value, leaving the glow black when the material has no
// such property.
GlMaterialLook GlMaterialLook::Of(const engine::Material& material) {
    GlMaterialLook look;
    const engine::Color color = material.color();
    look.color = {color.r, color.g, color.b, color.a};
    // A bare pointer keeps nothing alive, so the look must not be used after the texture is gone.
    look.texture = material.mainTexture().get();
    if (material.HasProperty("_EmissionColor")) {
        const engine::Color glow = material.GetColor("_EmissionColor");
        look.emission = {glow.r, glow.g, glow.b};
    }
    const std::string& shader = material.shaderName();
    look.unlit = shader.find("Unlit") != std::string::npos;
    look.additive = shader.find("Additive") != std::string::npos;
    return look;
}

}  // namespace backend
