// 3D texts (the damage numbers) laid out from a font atlas: the printable ASCII glyphs of the game's
// font drawn once into a picture. Without a font every glyph is drawn as a solid block, so a text
// still shows where it stands, and one warning says so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {
class TextMesh;
}

namespace backend {

class GlQuadBatch;

class GlText {
public:
    GlText() = default;
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // Makes the atlas from the font file's bytes; none (or bytes that are not a font) gives the
    // block fallback with a warning. `white` is the plain texture the fallback draws with.
    void Initialise(const std::optional<std::vector<std::uint8_t>>& font, unsigned int white);
    bool hasFont() const { return atlas_ != 0; }
    // The texture the texts draw with.
    unsigned int texture() const { return atlas_ != 0 ? atlas_ : white_; }

    // Adds the text's glyphs to the batch, placed by `toWorld` (the object's matrix); tint is the
    // material's colour.
    void Append(const engine::TextMesh& text, const glm::mat4& toWorld, const glm::vec4& tint, GlQuadBatch& batch) const;

private:
    struct Glyph {
        // Corners in font pixels from the pen on the baseline (y up), and in the atlas (0..1).
        float left = 0, bottom = 0, right = 0, top = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    static constexpr int kFirstGlyph = 32;
    static constexpr int kGlyphCount = 95;

    bool BakeAtlas(const std::vector<std::uint8_t>& font);
    void MakeBlockGlyphs();
    const Glyph& GlyphOf(char c) const;
    float LineWidth(const char* begin, const char* end) const;

    std::array<Glyph, kGlyphCount> glyphs_{};
    float ascent_ = 0.0f;   // font pixels above the baseline
    float lineHeight_ = 1.0f;  // font pixels from one line to the next
    unsigned int atlas_ = 0;
    unsigned int white_ = 0;
};

}  // namespace backend
