// The font atlas and the layout of 3D texts.
// Static, so this copy of the font code stays private to this file: the interface's font atlas
// links the system's own copy, whose packing structures differ from this one's built-in packer.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "backend/sdl_gl/GlText.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

#include "backend/sdl_gl/GlQuadBatch.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"

namespace backend {
namespace {

constexpr int kAtlasSize = 512;
constexpr float kBakedPixelHeight = 48.0f;

// The coverage must hold kAtlasSize x kAtlasSize bytes, since the upload reads four times that
// many from the buffer made here. The caller owns the texture returned.
GLuint UploadCoverage(const std::vector<unsigned char>& coverage) {
    // White everywhere, the glyph's coverage as alpha: the batch's colour gives the text its colour.
    std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Joins size bytes, at most 4, with the highest first: 0x01, 0x02 gives 0x0102, or 258. It checks
// no bounds, so callers must know that at + size lies within the bytes.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Whether the bytes start with a font whose table directory and tables lie inside them. The font
// reader trusts its input and would read past the end of anything else.
bool LooksLikeWholeFont(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kRecord = 16;
    // The size is tested first, so the header is there before the font code looks at it. A font
    // collection is turned away too, as its first font does not start at offset 0.
    if (bytes.size() < kHeader || stbtt_GetFontOffsetForIndex(bytes.data(), 0) != 0) return false;
    const std::size_t tables = BigEndian(bytes, 4, 2);
    // The 16-byte records follow the 12-byte header, so 10 tables need 172 bytes. This has to hold
    // before the loop reads the records.
    if (tables == 0 || kHeader + tables * kRecord > bytes.size()) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = kHeader + t * kRecord;
        // Kept in 64 bits so the sum below cannot wrap: in 32 bits a start of 0xFFFFFFFF and a
        // length of 2 would add up to 1 and pass.
        const std::uint64_t start = BigEndian(bytes, record + 8, 4);
        const std::uint64_t length = BigEndian(bytes, record + 12, 4);
        if (start + length > bytes.size()) return false;
    }
    return true;
}

}  // namespace

GlText::~GlText() {
    if (atlas_ != 0) glDeleteTextures(1, &atlas_);
}

void GlText::Initialise(const std::optional<std::vector<std::uint8_t>>& font, unsigned int white) {
    // Stored before anything can fail, because texture() hands it out for as long as there is no
    // atlas.
    white_ = white;
    if (font && BakeAtlas(*font)) return;
    if (font) engine::Log::Warning("Scene: the text font cannot be read as a font; 3D texts are drawn as blocks");
    else engine::Log::Warning("Scene: there is no text font; 3D texts are drawn as blocks");
    MakeBlockGlyphs();
}

// Each failure returns before glyphs_, the line measures or atlas_ are touched, so MakeBlockGlyphs
// starts from a clean state. The atlas is set last, which is what turns hasFont() true.
bool GlText::BakeAtlas(const std::vector<std::uint8_t>& font) {
    stbtt_fontinfo info;
    if (!LooksLikeWholeFont(font) || stbtt_InitFont(&info, font.data(), 0) == 0) return false;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize * kAtlasSize));
    std::array<stbtt_bakedchar, kGlyphCount> baked{};
    // 0 means that no glyph fitted. A negative result means only the first ones did, and is
    // accepted: the others keep the zeros of baked{}, with neither width nor advance.
    if (stbtt_BakeFontBitmap(font.data(), 0, kBakedPixelHeight, coverage.data(), kAtlasSize, kAtlasSize, kFirstGlyph,
                             kGlyphCount, baked.data()) == 0)
        return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    ascent_ = static_cast<float>(ascent) * scale;
    // The descent is normally negative, so subtracting it adds the part below the baseline. With
    // an ascent of 800 and a descent of -200 the scale is 48 / 1000, giving a line height of 48
    // and an ascent of 38.4 pixels.
    lineHeight_ = static_cast<float>(ascent - descent) * scale;
    for (int i = 0; i < kGlyphCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        Glyph& g = glyphs_[static_cast<std::size_t>(i)];
        // The baked rows run downwards from the top; the scene's y runs up.
        g.left = b.xoff;
        g.right = b.xoff + static_cast<float>(b.x1 - b.x0);
        // yoff runs from the baseline down to the glyph's top row, so it is negative for most
        // glyphs: with yoff -30 and 30 rows, top is 30 and bottom is 0.
        g.top = -b.yoff;
        g.bottom = -b.yoff - static_cast<float>(b.y1 - b.y0);
        g.u0 = static_cast<float>(b.x0) / kAtlasSize;
        g.u1 = static_cast<float>(b.x1) / kAtlasSize;
        // The atlas is uploaded row 0 first, so its top row sits at v = 0.
        g.v0 = static_cast<float>(b.y1) / kAtlasSize;
        g.v1 = static_cast<float>(b.y0) / kAtlasSize;
        g.advance = b.xadvance;
    }
    atlas_ = UploadCoverage(coverage);
    return true;
}

// Sets the same measures as BakeAtlas, so Append lays blocks out just as it does glyphs. A block
// spans 2.88 to 24.96 across an advance of 28.8, which leaves gaps between letters.
void GlText::MakeBlockGlyphs() {
    ascent_ = kBakedPixelHeight * 0.8f;
    lineHeight_ = kBakedPixelHeight;
    for (int i = 0; i < kGlyphCount; ++i) {
        Glyph& g = glyphs_[static_cast<std::size_t>(i)];
        g.advance = kBakedPixelHeight * 0.6f;
        if (i == 0) continue;  // a space stays empty
        // Replaces the whole glyph, so the advance set above is passed along again. The order is
        // left, bottom, right, top, then the atlas corners.
        g = Glyph{kBakedPixelHeight * 0.06f, 0.0f, kBakedPixelHeight * 0.52f, kBakedPixelHeight * 0.7f,
                  0.0f, 0.0f, 1.0f, 1.0f, g.advance};
    }
}

const GlText::Glyph& GlText::GlyphOf(char c) const {
    // Going through unsigned char keeps bytes above 127 from turning negative. A character of two
    // UTF-8 bytes comes out as two question marks.
    const int code = static_cast<unsigned char>(c);
    // Outside printable ASCII a question mark stands in.
    const int index = code >= kFirstGlyph && code < kFirstGlyph + kGlyphCount ? code - kFirstGlyph : '?' - kFirstGlyph;
    return glyphs_[static_cast<std::size_t>(index)];
}

// Adds up the same advances that move the pen in Append, so the measured width and the drawn width
// agree; an empty line is 0 wide.
float GlText::LineWidth(const char* begin, const char* end) const {
    float width = 0.0f;
    for (const char* c = begin; c != end; ++c) width += GlyphOf(*c).advance;
    return width;
}

// Works in two passes over the lines: the first finds the widest, the second places the glyphs,
// which needs that width. Layout stays in font pixels until `place` scales it. The caller must
// have set the batch to texture(), as only quads are added here.
void GlText::Append(const engine::TextMesh& text, const glm::mat4& toWorld, const glm::vec4& tint,
                    GlQuadBatch& batch) const {
    // Written as a negated comparison so that a NaN size is turned away as well.
    if (text.text.empty() || !(text.characterSize > 0.0f)) return;
    // One line is characterSize * fontSize / 10 world units tall.
    const float scale = text.characterSize * static_cast<float>(text.effectiveFontSize()) * 0.1f / lineHeight_;
    const float step = lineHeight_ * text.lineSpacing;
    const char* const begin = text.text.data();
    const char* const end = begin + text.text.size();
    float blockWidth = 0.0f;
    // Ends only after the line that reaches the end of the text, so a closing newline yields one
    // more, empty line. The second loop splits the text the same way.
    for (const char* line = begin;;) {
        const char* stop = std::find(line, end, '\n');
        blockWidth = std::max(blockWidth, LineWidth(line, stop));
        if (stop == end) break;
        line = stop + 1;
    }
    // The first line counts in full and each further one adds a step: three lines of height 48 at
    // spacing 1.5 make 48 + 2 * 72 = 192.
    const float blockHeight = lineHeight_ + step * static_cast<float>(text.lineCount() - 1);
    const int column = static_cast<int>(text.anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.anchor) / 3;     // 0 upper, 1 middle, 2 lower
    // Puts the anchor at the object's origin: a block 100 wide starts at 0, -50 or -100 for left,
    // centre or right.
    const float blockLeft = -blockWidth * 0.5f * static_cast<float>(column);
    const float blockTop = blockHeight * 0.5f * static_cast<float>(row);
    const float align = text.alignment == engine::TextAlignment::Left     ? 0.0f
                        : text.alignment == engine::TextAlignment::Center ? 0.5f
                                                                          : 1.0f;
    const glm::vec4 color = tint * glm::vec4(text.color.r, text.color.g, text.color.b, text.color.a);
    const auto place = [&](float x, float y) {
        return glm::vec3(toWorld * glm::vec4(x * scale, y * scale, text.offsetZ, 1.0f));
    };
    float baseline = blockTop - ascent_;
    for (const char* line = begin;;) {
        const char* stop = std::find(line, end, '\n');
        // Shares out the room a shorter line leaves in the block: a line of 60 in a block of 100
        // starts 20 in when centred and 40 in when aligned right.
        float pen = blockLeft + (blockWidth - LineWidth(line, stop)) * align;
        for (const char* c = line; c != stop; ++c) {
            const Glyph& g = GlyphOf(*c);
            if (g.right > g.left) {
                batch.AddQuad({place(pen + g.left, baseline + g.bottom), {g.u0, g.v0}, color},
                              {place(pen + g.right, baseline + g.bottom), {g.u1, g.v0}, color},
                              {place(pen + g.right, baseline + g.top), {g.u1, g.v1}, color},
                              {place(pen + g.left, baseline + g.top), {g.u0, g.v1}, color});
            }
            // Moves on for glyphs without a quad too; that is how a space makes its gap.
            pen += g.advance;
        }
        if (stop == end) break;
        baseline -= step;
        line = stop + 1;
    }
}

}  // namespace backend
