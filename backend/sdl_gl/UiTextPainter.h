// Lays out and draws one label: lines broken at the box's width between words (and at line
// breaks), each line placed left, centred or right, the block at the top, middle or bottom of the
// box, as the label's alignment says. A line too long for the box with no space to break at is
// cut between letters; lines beyond the box's height still show (nothing is hidden). A label that
// asks for an ellipsis keeps to its first line instead, cut to the box's width and ended with "...".
#pragma once

#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Text.h"

struct ImDrawList;
struct ImFont;

namespace backend {

// A box in screen points, origin top left, y down (the draw list's coordinates).
struct UiBox {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class UiTextPainter {
public:
    // face: the font to draw with; pixelHeight: the height of a line in screen points [Limits: > 0].
    UiTextPainter(const ImFont& face, float pixelHeight, engine::TextOverflow overflow = engine::TextOverflow::Wrap)
        : face_(face), height_(pixelHeight), overflow_(overflow) {}

    // Draws the UTF-8 text in the box with a packed RGBA colour.
    void Draw(ImDrawList& list, std::string_view text, const UiBox& box, engine::TextAnchor alignment,
              unsigned int color) const;
    // Where a caret after the text's last letter goes: its top, in the draw list's coordinates.
    engine::Vector2 EndOfText(std::string_view text, const UiBox& box, engine::TextAnchor alignment) const;
    float lineHeight() const { return height_; }

private:
    struct Line {
        const char* begin = nullptr;
        const char* end = nullptr;
    };
    // The line starting at `from`, moving `from` to where the next one starts (null after the
    // last); false when no line is left.
    bool NextLine(const char*& from, const char* textEnd, float width, Line& line) const;
    int CountLines(std::string_view text, float width) const;
    float LineWidth(const Line& line) const;
    float FirstLineTop(int lines, const UiBox& box, engine::TextAnchor alignment) const;
    float LineLeft(float lineWidth, const UiBox& box, engine::TextAnchor alignment) const;
    // The first line cut so that it and the "..." after it fit `width`; `cut` says whether it was.
    Line FittedLine(std::string_view text, float width, bool& cut) const;
    void DrawEllipsis(ImDrawList& list, std::string_view text, const UiBox& box, engine::TextAnchor alignment,
                      unsigned int color) const;

    const ImFont& face_;
    float height_;
    engine::TextOverflow overflow_;
};

}  // namespace backend
