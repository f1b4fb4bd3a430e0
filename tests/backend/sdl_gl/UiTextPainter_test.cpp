// Label layout as drawn: each alignment puts the text in its part of the box, long texts break
// between words inside the box's width, and line breaks start new lines; a label asking for an
// ellipsis keeps to one line inside the box.
#include "backend/sdl_gl/UiTextPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/backend/sdl_gl/UiPainterFixture.h"

namespace {

using engine::Rect;
using engine::TextAnchor;
using uipaint::UiPainterTest;

// The bounds of the lit pixels of a frame, in pixels.
struct Ink {
    // The starting values are beyond any pixel on the wrong side, so the first lit pixel replaces
    // all four. If none is lit, right stays -1, which is what any() looks at.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    bool any() const { return right >= 0; }
};

Ink InkOf(const uipaint::Snapshot& frame) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.At(x, y).g > 128) {
                // Four separate comparisons, because the first pixel found in a row need not be
                // the leftmost of the whole text.
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
    return ink;
}

struct AlignCase {
    const char* name;
    TextAnchor alignment;
    // Counts from the left, the same way as x.
    int column;  // 0 left, 1 centre, 2 right third of the box holds the ink
    // Counts from the top, while y on the screen grows upwards; the test turns it round.
    int row;     // 0 upper, 1 middle, 2 lower third
};

class TextAlignmentTest : public UiPainterTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, TheTextSitsInItsPartOfTheBox) {
    UITEST_OPEN(640, 360);
    engine::Text& text = MakeText(MakeCanvas(), {0.0f, 0.0f}, {900.0f, 500.0f}, "Core", 60, uipaint::kGreen);
    text.alignment = GetParam().alignment;

    const Ink ink = InkOf(Snap());
    ASSERT_TRUE(ink.any());
    const Rect box = text.rectTransform().screenRect();
    const float third = box.width / 3.0f;
    // The middle between the outermost lit pixels, not an average over all of them, so heavier
    // letters do not pull it sideways.
    const float centreX = static_cast<float>(ink.left + ink.right) * 0.5f;
    const float centreY = static_cast<float>(ink.bottom + ink.top) * 0.5f;
    // The box is 450 pixels wide from x 95, so a third is 150. Centred ink at x 320 gives 225 /
    // 150 = 1.5, cut down to column 1.
    EXPECT_EQ(static_cast<int>((centreX - box.x) / third), GetParam().column);
    // Subtracting from 2 makes the top third row 0. With a box 250 high from y 55, ink centred at
    // y 290 gives 235 / 83.3 = 2.8, cut to 2, and so row 0.
    EXPECT_EQ(2 - static_cast<int>((centreY - box.y) / (box.height / 3.0f)), GetParam().row);
    // Needed besides the column, because the cut to a whole number turns a position slightly left
    // of the box into 0 as well.
    EXPECT_GE(ink.left, static_cast<int>(box.xMin()));
    EXPECT_LE(ink.right, static_cast<int>(box.xMax()));
}

// Six of the anchors are enough to put the text twice in each column and twice in each row.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                         AlignCase{"UpperRight", TextAnchor::UpperRight, 2, 0},
                                         AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 1, 1},
                                         AlignCase{"MiddleLeft", TextAnchor::MiddleLeft, 0, 1},
                                         AlignCase{"LowerCenter", TextAnchor::LowerCenter, 1, 2},
                                         AlignCase{"LowerRight", TextAnchor::LowerRight, 2, 2}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

struct LinesCase {
    const char* name;
    const char* text;
    int lines;
};

class TextLinesTest : public UiPainterTest, public testing::WithParamInterface<LinesCase> {};

// Lines of 40 canvas units (20 pixels at 640 x 360) in a box 300 units wide.
TEST_P(TextLinesTest, LongTextsBreakBetweenWordsInsideTheBox) {
    UITEST_OPEN(640, 360);
    engine::Text& text = MakeText(MakeCanvas(), {0.0f, 0.0f}, {300.0f, 600.0f}, GetParam().text, 40, uipaint::kGreen);
    // Starts the lines at the top left, so a line that is too long can only run out on the right,
    // the side checked below.
    text.alignment = TextAnchor::UpperLeft;

    const Ink ink = InkOf(Snap());
    ASSERT_TRUE(ink.any());
    const Rect box = text.rectTransform().screenRect();
    EXPECT_LE(ink.right, static_cast<int>(box.xMax())) << "no line runs past the box";
    // Both bounds are lit pixels, hence the 1.
    const int height = ink.top - ink.bottom + 1;
    const int lineHeight = 20;
    // The height of the ink tells the number of lines. Three lines must reach beyond 40 pixels,
    // which two cannot fill, and stay within 62; a single line must stay within 22.
    EXPECT_GT(height, (GetParam().lines - 1) * lineHeight) << "at least " << GetParam().lines << " lines";
    EXPECT_LE(height, GetParam().lines * lineHeight + 2) << "at most " << GetParam().lines << " lines";
}

// The box is 150 pixels wide. The sentence has to wrap at spaces, the short words break only at
// their newlines, and the long word has no space at all, so it must be split inside.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLinesTest,
    testing::Values(LinesCase{"ShortFitsOnOneLine", "Wave 12", 1},
                    LinesCase{"SentenceWrapsBetweenWords", "Not enough Money to Build Turret", 3},
                    LinesCase{"LineBreaksStartNewLines", "Best\nround\n12", 3},
                    LinesCase{"AWordLongerThanTheBoxIsCut", "Zombiezombiezombiezombie", 2}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

struct EllipsisCase {
    const char* name;
    const char* text;
};

// GoogleTest finds this by the type's namespace and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const EllipsisCase& c, std::ostream* out) { *out << c.name; }

class TextEllipsisTest : public UiPainterTest, public testing::WithParamInterface<EllipsisCase> {};

// The same box as above; an ellipsis label keeps to one line inside it, whatever the text.
TEST_P(TextEllipsisTest, KeepsToOneLineInsideTheBox) {
    UITEST_OPEN(640, 360);
    engine::Text& text = MakeText(MakeCanvas(), {0.0f, 0.0f}, {300.0f, 600.0f}, GetParam().text, 40, uipaint::kGreen);
    text.alignment = TextAnchor::UpperLeft;
    // The only difference in setup from the wrapping test above: the same texts that took two or
    // three lines there must now take one.
    text.overflow = engine::TextOverflow::Ellipsis;

    const Ink ink = InkOf(Snap());
    ASSERT_TRUE(ink.any());
    const Rect box = text.rectTransform().screenRect();
    EXPECT_GE(ink.left, static_cast<int>(box.xMin()));
    EXPECT_LE(ink.right, static_cast<int>(box.xMax())) << "nothing runs past the box";
    // Two lines would be about 40 pixels high, so the limit of 22 also catches a second line made
    // by a newline in the text.
    EXPECT_LE(ink.top - ink.bottom + 1, 20 + 2) << "one line of 20 pixels";
}

// The accented letters take two bytes each in UTF-8, so that text brings in cuts where a position
// counted in bytes could fall inside a letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEllipsisTest,
    testing::Values(EllipsisCase{"ShortFitsAsItIs", "Wave 12"},
                    EllipsisCase{"SentenceIsCut", "Not enough Money to Build Turret"},
                    EllipsisCase{"LongWordIsCut", "Zombiezombiezombiezombie"},
                    EllipsisCase{"OnlyTheFirstLineShows", "Best\nround\n12"},
                    EllipsisCase{"AccentedLettersAreCutWhole", "\xc3\x89l\xc3\xa9onore \xc3\x89l\xc3\xa9onore \xc3\x89l\xc3\xa9onore"}),
    [](const testing::TestParamInfo<EllipsisCase>& info) { return std::string(info.param.name); });

}  // namespace
