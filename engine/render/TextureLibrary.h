// The pictures content refers to by name: the beam frames, the tile pictures of the maps. A name
// is looked up among the registered pictures, then as "<name>.png" in the picture folder; a name
// found nowhere is logged once and answered with the checkerboard, so the game goes on.
// One per engine: Engine::Current().Service<TextureLibrary>().
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureLibrary {
public:
    // Folder searched for "<name>.png" when a name is not registered (none by default).
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    // Makes the picture findable by name, replacing an older one of that name. A null picture or
    // an empty name is refused with a warning.
    void Register(const std::string& name, std::shared_ptr<Texture2D> texture);
    // Decodes PNG bytes (a picture built into the program) and registers them under the name; an
    // unreadable picture is registered as the checkerboard, with a warning.
    std::shared_ptr<Texture2D> RegisterPng(const std::string& name, std::span<const std::uint8_t> png);

    // The picture of that name, loading it from the folder on first use; never null. The same
    // name gives the same picture every time, the checkerboard included.
    std::shared_ptr<Texture2D> Get(const std::string& name);
    // A registered or already loaded picture, or null; loads nothing and logs nothing.
    std::shared_ptr<Texture2D> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return textures_.contains(name); }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine
