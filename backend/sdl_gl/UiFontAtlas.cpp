// Baking DejaVu Sans (or the built-in stand-in) into the interface's font atlas.
#include "backend/sdl_gl/UiFontAtlas.h"

#include <GL/glew.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "backend/sdl_gl/FontFile.h"
#include "engine/core/Log.h"

namespace backend {

namespace {

// Heights baked, in pixels. Labels of 18 to 40 canvas units on windows from 640 to 2560 pixels
// wide land between them; a face is only ever scaled down a little, never blown up much.
constexpr std::array<float, 4> kBakedHeights{16.0f, 28.0f, 44.0f, 72.0f};

// Latin with the accents of European languages (Turkish "ı", "ş", "ğ" and "İ" included), general
// punctuation (dashes, quotes, "…"), the euro sign, arrows and the sign a missing letter gets.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2190, 0x2193,
                                    0xFFFD, 0xFFFD, 0};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Whether the bytes are a TrueType or OpenType font whose table directory lies inside them. The
// font baker trusts its input, so anything else (a wrong file named in $CORE_DEFENSE_FONT, a cut
// download) is turned away here rather than read past its end.
bool LooksLikeFont(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12) return false;
    const std::uint32_t tag = BigEndian32(bytes.data());
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    const std::size_t tables = (std::size_t{bytes[4]} << 8) | bytes[5];
    if (tables == 0 || bytes.size() < 12 + 16 * tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::uint8_t* entry = bytes.data() + 12 + 16 * i;
        const std::uint64_t offset = BigEndian32(entry + 8);
        const std::uint64_t length = BigEndian32(entry + 12);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

}  // namespace

UiFontAtlas::UiFontAtlas() : atlas_(std::make_unique<ImFontAtlas>()) {}

UiFontAtlas::~UiFontAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool UiFontAtlas::Build() {
    if (!BakeFaces()) {
        engine::Log::Error("Interface: the font atlas could not be baked; texts are not drawn.");
        return false;
    }
    UploadTexture();
    return true;
}

bool UiFontAtlas::BakeFaces() {
    const auto bytes = LoadTextFont();  // warns itself when the font is missing
    if (bytes && !LooksLikeFont(*bytes)) {
        engine::Log::Warning("Interface: the text font file is not a TrueType font; texts are drawn with a "
                             "built-in stand-in font (plain Latin letters only).");
    } else if (bytes) {
        fontBytes_ = std::make_unique<unsigned char[]>(bytes->size());
        std::memcpy(fontBytes_.get(), bytes->data(), bytes->size());
        hasTextFont_ = BakeFrom(static_cast<int>(bytes->size()));
        if (hasTextFont_) return true;
        engine::Log::Warning("Interface: the text font could not be baked; texts are drawn with a built-in "
                             "stand-in font (plain Latin letters only).");
    } else {
        engine::Log::Warning("Interface: texts are drawn with a built-in stand-in font (plain Latin letters only).");
    }
    return BakeFrom(0);
}

// Bakes every height from the font bytes held (fontSize > 0) or from the built-in font (0).
bool UiFontAtlas::BakeFrom(int fontSize) {
    atlas_->Clear();
    for (const float height : kBakedHeights) {
        ImFontConfig config;
        config.SizePixels = height;
        config.OversampleH = height < 40.0f ? 2 : 1;
        config.PixelSnapH = false;
        if (fontSize > 0) {
            config.FontDataOwnedByAtlas = false;  // the bytes stay ours, kept in fontBytes_
            atlas_->AddFontFromMemoryTTF(fontBytes_.get(), fontSize, height, &config, kGlyphRanges);
        } else {
            atlas_->AddFontDefault(&config);
        }
    }
    return atlas_->Build() && atlas_->Fonts.Size == static_cast<int>(kBakedHeights.size());
}

void UiFontAtlas::UploadTexture() {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas_->GetTexDataAsAlpha8(&pixels, &width, &height);
    if (texture_ == 0) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One byte a pixel, read as white with that opacity: the shader that draws pictures draws
    // letters too, at a quarter of the memory of colour pixels.
    const GLint whiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    for (int i = 0; i < 4; ++i)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, whiteWithAlpha[i]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture_)));
    atlas_->ClearTexData();  // the picture now lives on the card
    engine::Log::Info("Interface: font atlas of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels, " + (hasTextFont_ ? "DejaVu Sans" : "the built-in stand-in font") + ".");
}

ImFont* UiFontAtlas::FaceFor(float pixelHeight) const {
    if (atlas_->Fonts.Size == 0) return nullptr;
    for (ImFont* face : atlas_->Fonts) {
        if (face->FontSize >= pixelHeight) return face;
    }
    return atlas_->Fonts.back();
}

}  // namespace backend
