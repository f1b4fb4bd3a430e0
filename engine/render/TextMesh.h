// Text standing in the world: the damage numbers that rise above a hit zombie, labels. The window
// backend lays out the glyphs; this holds what to show and how. Texts are drawn with the
// see-through things, in sortingOrder (a later damage number on top of an earlier one).
#pragma once

#include "engine/render/TextAnchor.h"

#include <string>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Which point of the text block sits at the object's position.
// How lines of different lengths line up with each other.
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
public:
    // Font size a fontSize of 0 stands for.
    static constexpr int kDefaultFontSize = 13;
    static constexpr int kMaxFontSize = 500;

    // Lines are separated by '\n'.
    std::string text;
    // Font by name; empty is the game's default font.
    std::string font;
    Color color = Color::white;
    // Font size in points; 0 is the font's own size [Limits: 0..kMaxFontSize].
    int fontSize = 0;
    // World size of one point of font size, tenths of a unit: a character is about
    // characterSize * fontSize / 10 units tall [Limits: > 0].
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    // Depth offset towards (negative) or away from the camera, world units.
    float offsetZ = 0.0f;

    // The font size the backend should use: fontSize, 0 standing for kDefaultFontSize, clamped to
    // its limits.
    int effectiveFontSize() const;
    int lineCount() const;

protected:
    bool WorldBounds(RenderBounds& out) const override;
    bool Gather(const RenderView& view, DrawList& out) override;

private:
    RenderBounds LocalBounds() const;
};

}  // namespace engine
