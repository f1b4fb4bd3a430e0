// Pictures by name.
#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"

namespace engine {

// Keeps textures in one map by name and hands them out as shared pointers. Get asks Find first; on
// a miss it takes a picture from the folder or the fallback and stores it, so later requests for
// that name end at the map. Register and RegisterPng write into the same map.
void TextureLibrary::Register(const std::string& name, std::shared_ptr<Texture2D> texture) {
    if (name.empty() || !texture) {
        Log::Warning("TextureLibrary: refused to register " +
                     std::string(texture ? "a picture without a name" : "no picture") +
                     (name.empty() ? "" : " as '" + name + "'") + ".");
        return;
    }
    // Code still holding a replaced texture keeps it; only later lookups see the new one.
    textures_[name] = std::move(texture);
}

std::shared_ptr<Texture2D> TextureLibrary::RegisterPng(const std::string& name, std::span<const std::uint8_t> png) {
    auto texture = Texture2D::LoadFromMemory(png, name);
    Register(name, texture);
    // Returned even when Register refused it for an empty name.
    return texture;
}

std::shared_ptr<Texture2D> TextureLibrary::Get(const std::string& name) {
    if (auto found = Find(name)) return found;
    std::shared_ptr<Texture2D> texture;
    if (name.empty()) {
        Log::Warning("TextureLibrary: asked for a picture without a name; using a checkerboard.");
        texture = Texture2D::CreateFallback(name);
    } else if (folder_.empty()) {
        Log::Warning("TextureLibrary: no picture named '" + name + "' and no picture folder; using a checkerboard.");
        texture = Texture2D::CreateFallback(name);
    } else {
        texture = Texture2D::LoadFromFile(folder_ / (name + ".png"), name);
    }
    // Kept even when it is the checkerboard, so a missing picture is reported once.
    textures_[name] = texture;
    return texture;
}

std::shared_ptr<Texture2D> TextureLibrary::Find(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, without building a string.
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

}  // namespace engine
