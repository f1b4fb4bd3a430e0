// Uploading engine pictures for the interface.
#include "backend/sdl_gl/UiTextureCache.h"

#include <GL/glew.h>

#include "engine/render/Texture2D.h"

namespace backend {

UiTextureCache::~UiTextureCache() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

unsigned int UiTextureCache::TextureFor(const engine::Texture2D& picture) {
    Entry& entry = entries_[picture.id()];
    if (entry.texture == 0 || entry.version != picture.version()) Upload(picture, entry);
    return entry.texture;
}

void UiTextureCache::Upload(const engine::Texture2D& picture, Entry& entry) {
    if (entry.texture == 0) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    const GLint filter = picture.filterMode == engine::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // An interface picture is stretched over its rectangle once, never tiled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows from the bottom, as OpenGL reads them: texture v = 0 is the picture's bottom row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels32().data());
    entry.version = picture.version();
    ++uploads_;
}

}  // namespace backend
