// How a surface looks: a shader by name and the values it reads, by property name: colours (the
// main one is "_Color"), textures (the main one is "_MainTex") and floats. A material is shared by
// every renderer that shows it; a renderer's material() gives that renderer its own copy, so one
// zombie or one pad can change colour without changing all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Material {
public:
    // Draw queues: lower draws first; above kTransparentThreshold a material is drawn after all
    // opaque ones, back to front.
    static constexpr int kBackgroundQueue = 1000;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kAlphaTestQueue = 2450;
    static constexpr int kTransparentThreshold = 2500;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kOverlayQueue = 4000;
    static constexpr int kMaxQueue = 5000;

    // The main colour starts white. The name defaults to the shader's.
    explicit Material(std::string shaderName = "Standard", std::string name = {});
    // A copy has the same shader and values and a new identity.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;

    const std::string& shaderName() const { return shaderName_; }
    void SetShader(std::string shaderName) { shaderName_ = std::move(shaderName); }
    // Unique per material for the run, so opaque draws group by material in a fixed order.
    std::uint64_t id() const { return id_; }

    // Queue the material is drawn in: its own if set, else the shader's (transparent for shaders
    // named "Transparent", "Particles/", "Sprites/", "UI/", "GUI/", geometry otherwise).
    int renderQueue() const;
    // [Limits: -1 (use the shader's) or 0..5000; other values are refused with a warning].
    void SetRenderQueue(int queue);
    bool isTransparent() const { return renderQueue() > kTransparentThreshold; }

    // The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    // The main texture ("_MainTex"), or null.
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Named values. Reading a name never set gives clear black, null or 0.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    // A null texture removes the property.
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasProperty(std::string_view property) const;

    // Stand-ins the draw list uses, never changed: the magenta error material (a renderer that
    // needs a material has none), and the defaults of particles and texts without one.
    static const Material& ErrorMaterial();
    static const Material& DefaultParticleMaterial();
    static const Material& DefaultTextMaterial();

    // Every value, in the order first set, for a backend to hand to the shader.
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>>& textures() const { return textures_; }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::string shaderName_;
    std::uint64_t id_;
    int renderQueue_ = -1;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>> textures_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
