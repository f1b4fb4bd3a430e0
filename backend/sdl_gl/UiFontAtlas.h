// The interface's letters: DejaVu Sans baked at a few pixel sizes into one picture (the font
// atlas), so every text of a frame draws from one texture. Without the font file the atlas is
// baked from a small built-in font instead, so texts stay readable (plain Latin letters only).
#pragma once

#include <memory>

struct ImFont;
struct ImFontAtlas;

namespace backend {

class UiFontAtlas {
public:
    UiFontAtlas();
    ~UiFontAtlas();
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;

    // Bakes the atlas and uploads it as an OpenGL texture (the context must be current).
    // False (with an error in the log) when nothing could be baked.
    bool Build();

    // The baked face that draws best at this height in pixels: the smallest one at least that
    // tall, else the tallest. Null before Build().
    ImFont* FaceFor(float pixelHeight) const;
    // Whether DejaVu Sans was found; false when the built-in stand-in draws the texts.
    bool hasTextFont() const { return hasTextFont_; }
    ImFontAtlas& atlas() const { return *atlas_; }
    // The atlas picture's OpenGL texture name, 0 before Build().
    unsigned int texture() const { return texture_; }

private:
    bool BakeFaces();
    bool BakeFrom(int fontSize);
    void UploadTexture();

    std::unique_ptr<unsigned char[]> fontBytes_;  // the atlas reads the font from here: it outlives the atlas
    std::unique_ptr<ImFontAtlas> atlas_;
    unsigned int texture_ = 0;
    bool hasTextFont_ = false;
};

}  // namespace backend
