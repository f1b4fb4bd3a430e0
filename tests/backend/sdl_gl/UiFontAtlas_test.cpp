// The interface's font: a file that is not a font, or is cut short, gives a warning and the
// built-in stand-in font, and the texts still show.
#include "backend/sdl_gl/UiFontAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "backend/sdl_gl/FontFile.h"
#include "engine/core/Log.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"

namespace {

using uipaint::UiPainterTest;

struct BadFontCase {
    const char* name;
    // The bytes of the file named in $CORE_DEFENSE_FONT, made from the real font's.
    std::vector<std::uint8_t> (*make)(const std::vector<std::uint8_t>& font);
};

class BadFontTest : public UiPainterTest, public testing::WithParamInterface<BadFontCase> {
protected:
    void TearDown() override {
        UiPainterTest::TearDown();
        unsetenv("CORE_DEFENSE_FONT");
    }
};

TEST_P(BadFontTest, TextsShowWithTheStandInFontAndAWarning) {
    const auto font = backend::LoadTextFont();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string path = testing::TempDir() + "bad-font-" + GetParam().name + ".ttf";
    const std::vector<std::uint8_t> bytes = GetParam().make(*font);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    setenv("CORE_DEFENSE_FONT", path.c_str(), 1);

    UITEST_OPEN(320, 180);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stand-in font"));
    engine::Text& text = MakeText(MakeCanvas(), {0.0f, 0.0f}, {600.0f, 200.0f}, "Wave 12", 60, uipaint::kGreen);
    const uipaint::Snapshot frame = Snap();
    const engine::Rect area = text.rectTransform().screenRect();
    int lit = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
            lit += frame.At(x, y).g > 128 ? 1 : 0;
    EXPECT_GT(lit, 30) << "the text shows";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFontTest,
    testing::Values(BadFontCase{"NotAFont",
                                [](const std::vector<std::uint8_t>&) {
                                    const std::string words = "this is a text file, not a font";
                                    return std::vector<std::uint8_t>(words.begin(), words.end());
                                }},
                    BadFontCase{"CutShort",
                                [](const std::vector<std::uint8_t>& font) {
                                    return std::vector<std::uint8_t>(font.begin(), font.begin() + 4096);
                                }},
                    BadFontCase{"Empty", [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; }}),
    [](const testing::TestParamInfo<BadFontCase>& info) { return std::string(info.param.name); });

}  // namespace
