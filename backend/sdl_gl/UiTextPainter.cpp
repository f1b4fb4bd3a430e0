// Label layout on the font atlas's faces.
#include "backend/sdl_gl/UiTextPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cmath>

namespace backend {

namespace {

using engine::TextAnchor;

// The anchor's values run row by row, three to a row, and both helpers rest on that order: value 5
// gives column 5 % 3 = 2 and row 5 / 3 = 1, the right of the middle row.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view kEllipsis = "...";

// Bytes of the UTF-8 character starting at p (1 for a stray continuation byte).
int CharacterLength(const char* p, const char* end) {
    // The cast matters where char is signed: a lead byte from 0x80 up would compare as negative
    // and count as a one-byte character.
    const auto lead = static_cast<unsigned char>(*p);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut short by the end of the text counts only the bytes that are there, so no
    // caller steps past the end.
    return static_cast<int>(std::min<std::ptrdiff_t>(length, end - p));
}

}  // namespace

// `from` is both cursor and end mark: null means the last line was handed out. A text ending in a
// line break still gets one more, empty line: "a\n" gives "a", then "" with `from` at the end,
// then null.
bool UiTextPainter::NextLine(const char*& from, const char* textEnd, float width, Line& line) const {
    if (from == nullptr) return false;
    const char* paragraphEnd = from;
    while (paragraphEnd < textEnd && *paragraphEnd != '\n') ++paragraphEnd;
    const char* breakAt = paragraphEnd;
    if (width > 0.0f && from < paragraphEnd) {
        // A width of zero or less skips this, so only line breaks end a line. The scale turns the
        // face's baked size into the label's height, so the wrap is measured as the letters are
        // drawn.
        breakAt = face_.CalcWordWrapPositionA(height_ / face_.FontSize, from, paragraphEnd, width);
        // At least one character is taken each time; without this `from` would stay put and the
        // loops calling this method would never end.
        if (breakAt <= from) breakAt = from + CharacterLength(from, paragraphEnd);  // not even a letter fits
    }
    line.begin = from;
    line.end = breakAt;
    while (line.end > line.begin && IsBlank(*(line.end - 1))) --line.end;
    // A wrapped line's next one starts at the next word; the blanks between them show nowhere.
    from = breakAt;
    while (from < paragraphEnd && IsBlank(*from)) ++from;
    // When only blanks followed the break, the paragraph is finished here, so trailing spaces add
    // no empty line of their own.
    if (from < paragraphEnd) return true;
    from = paragraphEnd < textEnd ? paragraphEnd + 1 : nullptr;  // past the line break, or done
    return true;
}

// Runs the same breaking as Draw() and EndOfText(), so the block's height matches the lines they
// walk through.
int UiTextPainter::CountLines(std::string_view text, float width) const {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    Line line;
    int count = 0;
    while (NextLine(at, end, width, line)) ++count;
    return count;
}

float UiTextPainter::LineWidth(const Line& line) const {
    if (line.begin == line.end) return 0.0f;
    // FLT_MAX and a wrap width of 0 switch off ImGui's own limits: the line is already broken and
    // must be measured whole.
    return face_.CalcTextSizeA(height_, FLT_MAX, 0.0f, line.begin, line.end).x;
}

float UiTextPainter::FirstLineTop(int lines, const UiBox& box, TextAnchor alignment) const {
    const float block = height_ * static_cast<float>(lines);
    switch (Row(alignment)) {
        case 0: return box.top;
        // In a box 100 high, three lines of 20 make a block of 60 and start 20 below the top. A
        // block taller than the box gives a negative offset and sticks out equally above and
        // below.
        case 1: return box.top + (box.height - block) * 0.5f;
        default: return box.top + box.height - block;
    }
}

float UiTextPainter::LineLeft(float lineWidth, const UiBox& box, TextAnchor alignment) const {
    switch (Column(alignment)) {
        case 0: return box.left;
        case 1: return box.left + (box.width - lineWidth) * 0.5f;
        default: return box.left + box.width - lineWidth;
    }
}

UiTextPainter::Line UiTextPainter::FittedLine(std::string_view text, float width, bool& cut) const {
    const char* end = text.data() + text.size();
    Line line{text.data(), text.data()};
    while (line.end < end && *line.end != '\n') ++line.end;
    cut = false;
    if (LineWidth(line) <= width) return line;
    cut = true;
    // Negative when the box is narrower than the dots; then no letter passes the test below and
    // only the dots are left.
    const float room = width - face_.CalcTextSizeA(height_, FLT_MAX, 0.0f, kEllipsis.data(), kEllipsis.data() + kEllipsis.size()).x;
    // Whole letters only: the cut never splits a character's bytes.
    const char* fits = line.begin;
    for (const char* at = line.begin; at < line.end;) {
        const char* next = at + CharacterLength(at, line.end);
        if (LineWidth(Line{line.begin, next}) > room) break;
        fits = next;
        at = next;
    }
    line.end = fits;
    while (line.end > line.begin && IsBlank(*(line.end - 1))) --line.end;
    return line;
}

void UiTextPainter::DrawEllipsis(ImDrawList& list, std::string_view text, const UiBox& box, TextAnchor alignment,
                                 unsigned int color) const {
    bool cut = false;
    const Line line = FittedLine(text, box.width, cut);
    const float dotsWidth =
        cut ? face_.CalcTextSizeA(height_, FLT_MAX, 0.0f, kEllipsis.data(), kEllipsis.data() + kEllipsis.size()).x : 0.0f;
    // The line and its dots are aligned as one piece, so a centred or right-aligned label counts
    // the dots too.
    const float width = LineWidth(line) + dotsWidth;
    // Needs a clip rectangle on the list's stack; UiPainter::Draw() pushes the full-screen one
    // before the canvases are painted.
    const ImVec4 clip = list._ClipRectStack.back();
    const ImVec2 pen(std::floor(LineLeft(width, box, alignment) + 0.5f), std::floor(FirstLineTop(1, box, alignment) + 0.5f));
    if (line.begin != line.end) face_.RenderText(&list, height_, pen, color, clip, line.begin, line.end);
    if (!cut) return;
    const ImVec2 dots(pen.x + LineWidth(line), pen.y);
    face_.RenderText(&list, height_, dots, color, clip, kEllipsis.data(), kEllipsis.data() + kEllipsis.size());
}

void UiTextPainter::Draw(ImDrawList& list, std::string_view text, const UiBox& box, TextAnchor alignment,
                         unsigned int color) const {
    if (text.empty() || !(height_ > 0.0f)) return;
    if (overflow_ == engine::TextOverflow::Ellipsis) return DrawEllipsis(list, text, box, alignment, color);
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // The lines are counted before any is drawn, because a middle or lower block's top depends on
    // how many there are.
    float top = FirstLineTop(CountLines(text, box.width), box, alignment);
    const ImVec4 clip = list._ClipRectStack.back();
    Line line;
    while (NextLine(at, end, box.width, line)) {
        if (line.begin != line.end) {
            // Whole pixels keep the letters sharp.
            const ImVec2 pen(std::floor(LineLeft(LineWidth(line), box, alignment) + 0.5f), std::floor(top + 0.5f));
            face_.RenderText(&list, height_, pen, color, clip, line.begin, line.end);
        }
        // The unrounded height is added and only the pen is rounded, so errors don't build up:
        // with lines of 20.4 from 0, the pens land on 0, 20 and 41.
        top += height_;
    }
}

engine::Vector2 UiTextPainter::EndOfText(std::string_view text, const UiBox& box, TextAnchor alignment) const {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // A text view with a null pointer yields no line at all; the caret is then placed as if there
    // were one empty line.
    const int lines = std::max(1, CountLines(text, box.width));
    float top = FirstLineTop(lines, box, alignment);
    Line line;
    Line last;
    int index = 0;
    while (NextLine(at, end, box.width, line)) {
        last = line;
        ++index;
    }
    // Moves from the first line's top to the last one's: three lines of 20 put the caret 40 lower.
    top += height_ * static_cast<float>(std::max(0, index - 1));
    const float width = LineWidth(last);
    return {LineLeft(width, box, alignment) + width, top};
}

}  // namespace backend
