// Material values by name.
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Materials store their values in three separate lists of name and value pairs, one each for
// colours, textures and floats, and look names up by linear search. The setters go through
// SetProperty, which overwrites a match or appends, while the getters use FindProperty and fall
// back to a fixed default when the name is absent. Both constructors draw an id from one counter
// that starts at 1, so a copy can be told from its source.
std::uint64_t NextMaterialId() {
    static std::uint64_t next = 1;
    return next++;
}

// Returns an iterator to the match, or end() if there is none. This overload lets SetProperty
// write through the result; the const one below serves the getters.
template <class Value>
auto FindProperty(std::vector<std::pair<std::string, Value>>& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(), [property](const auto& entry) { return entry.first == property; });
}

template <class Value>
auto FindProperty(const std::vector<std::pair<std::string, Value>>& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(), [property](const auto& entry) { return entry.first == property; });
}

// Overwriting in place keeps each name at most once in a list and leaves its position unchanged;
// new names go to the end.
template <class Value>
void SetProperty(std::vector<std::pair<std::string, Value>>& list, std::string_view property, Value value) {
    if (auto found = FindProperty(list, property); found != list.end()) {
        found->second = std::move(value);
    } else {
        list.emplace_back(std::string(property), std::move(value));
    }
}

// The match is case-sensitive. "Transparent" counts anywhere in the name, the other words only at
// its start. substr shortens itself for names shorter than the prefix.
bool ShaderIsTransparent(std::string_view shader) {
    const auto startsWith = [shader](std::string_view prefix) { return shader.substr(0, prefix.size()) == prefix; };
    return shader.find("Transparent") != std::string_view::npos || startsWith("Particles/") ||
           startsWith("Sprites/") || startsWith("UI/") || startsWith("GUI/");
}

}  // namespace

// Members are initialised in the order the class declares them, so name is read from shaderName
// before shaderName_ moves it away. Declaring shaderName_ ahead of name would break the default
// name.
Material::Material(std::string shaderName, std::string materialName)
    : name(materialName.empty() ? shaderName : std::move(materialName)),
      shaderName_(std::move(shaderName)),
      id_(NextMaterialId()) {
    colors_.emplace_back("_Color", Color::white);
}

// Texture entries are shared pointers, so both materials point at the same textures; replacing one
// in the copy leaves the source alone.
Material::Material(const Material& other)
    : name(other.name),
      shaderName_(other.shaderName_),
      id_(NextMaterialId()),
      renderQueue_(other.renderQueue_),
      colors_(other.colors_),
      textures_(other.textures_),
      floats_(other.floats_) {}

const Material& Material::ErrorMaterial() {
    static const Material error = [] {
        Material m("Hidden/InternalError", "Error");
        m.SetColor(Color::magenta);
        return m;
    }();
    return error;
}

const Material& Material::DefaultParticleMaterial() {
    static const Material particles("Particles/Standard Unlit", "Default-Particle");
    return particles;
}

const Material& Material::DefaultTextMaterial() {
    static const Material text("GUI/Text Shader", "Font Material");
    return text;
}

int Material::renderQueue() const {
    // Zero is a valid queue of its own; only -1 falls through. The fallback is worked out on each
    // call, so it follows SetShader: "Sprites/Default" gives 3000, "Standard" 2000.
    if (renderQueue_ >= 0) return renderQueue_;
    return ShaderIsTransparent(shaderName_) ? kTransparentQueue : kGeometryQueue;
}

void Material::SetRenderQueue(int queue) {
    if (queue < -1 || queue > kMaxQueue) {
        Log::Warning("Material '" + name + "': render queue " + std::to_string(queue) + " is outside -1.." +
                     std::to_string(kMaxQueue) + "; kept " + std::to_string(renderQueue_) + ".");
        return;
    }
    renderQueue_ = queue;
}

Color Material::GetColor(std::string_view property) const {
    const auto found = FindProperty(colors_, property);
    return found == colors_.end() ? Color::clear : found->second;
}

void Material::SetColor(std::string_view property, const Color& color) { SetProperty(colors_, property, color); }

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    const auto found = FindProperty(textures_, property);
    return found == textures_.end() ? nullptr : found->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    // Erasing the entry, rather than storing null, makes HasProperty false again unless a colour
    // or float has the same name.
    if (!texture) {
        std::erase_if(textures_, [property](const auto& entry) { return entry.first == property; });
        return;
    }
    SetProperty(textures_, property, std::move(texture));
}

float Material::GetFloat(std::string_view property) const {
    const auto found = FindProperty(floats_, property);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view property, float value) { SetProperty(floats_, property, value); }

bool Material::HasProperty(std::string_view property) const {
    return FindProperty(colors_, property) != colors_.end() || FindProperty(textures_, property) != textures_.end() ||
           FindProperty(floats_, property) != floats_.end();
}

}  // namespace engine
