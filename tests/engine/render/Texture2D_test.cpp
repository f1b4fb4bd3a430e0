// Pictures: reading a PNG pixel by pixel (the tile maps rely on it), the checkerboard that stands in
// for a missing or broken picture, wrap modes, writing pixels, and pictures by name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::Texture2D;

// Each test gets its own folder on disk and its own log sink, so a check that the log is empty
// speaks for that test alone. The helpers make picture files in the folder, and the tests load
// them through Texture2D or the library.
class Texture2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep test runs going on at the same time out
        // of each other's folders, which matters because TearDown deletes the whole folder.
        folder_ = fs::temp_directory_path() /
                  ("core-defense-texture-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes a PNG whose rows are given top row first, as the file stores them.
    fs::path WritePng(const std::string& name, int width, int height, const std::vector<Color32>& topRowFirst) {
        const fs::path path = folder_ / (name + ".png");
        // The last argument is the length of a row in bytes: 3 pixels wide gives 12. The colours
        // go in as raw memory, so Color32 has to stay four packed bytes in red, green, blue, alpha
        // order.
        EXPECT_EQ(stbi_write_png(path.c_str(), width, height, 4, topRowFirst.data(), width * 4), 1);
        return path;
    }
    fs::path WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = folder_ / fileName;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The ASSERT lines leave only this helper, not the test that called it. They stop the pixel
    // loop from running on a picture of the wrong size.
    static void ExpectCheckerboard(const Texture2D& t, const std::string& label) {
        EXPECT_TRUE(t.isFallback()) << label;
        ASSERT_EQ(t.width(), 8) << label;
        ASSERT_EQ(t.height(), 8) << label;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(t.GetPixel32(x, y), (x + y) % 2 == 0 ? Color32(255, 0, 255) : Color32(0, 0, 0)) << label;
    }

    fs::path folder_;
    engine::MemoryLogSink log;
};

const Color32 kRed(255, 0, 0);
const Color32 kGreen(0, 255, 0);
const Color32 kBlue(0, 0, 255);
// Fully transparent but with a colour of its own, so a reader that blanks the colour of invisible
// pixels would be noticed.
const Color32 kClear(10, 20, 30, 0);
const Color32 kGrey(128, 128, 128, 200);
const Color32 kWhite(255, 255, 255);

TEST_F(Texture2DTest, PixelZeroZeroIsTheBottomLeftOfThePicture) {
    // 3 x 2 picture; the file's first row is the top.
    const fs::path path = WritePng("tiles", 3, 2, {kRed, kGreen, kBlue, kClear, kGrey, kWhite});
    // The rows are flipped on loading: red, green, blue end up at y = 1, and clear, grey, white at
    // y = 0.
    const auto texture = Texture2D::LoadFromFile(path);
    ASSERT_FALSE(texture->isFallback());
    EXPECT_EQ(texture->name, "tiles");
    ASSERT_EQ(texture->width(), 3);
    ASSERT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel32(0, 1), kRed);
    EXPECT_EQ(texture->GetPixel32(2, 1), kBlue);
    EXPECT_EQ(texture->GetPixel32(0, 0), kClear);
    EXPECT_EQ(texture->GetPixel32(1, 0), kGrey);
    // Float colours are bytes / 255 exactly, so a designer's colour table compares equal.
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(texture->GetPixel(1, 0), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 200 / 255.0f));
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f);
    // The index is y * width + x, so entry 5 of this 3 x 2 picture is x = 2, y = 1, the blue
    // pixel.
    const std::vector<Color> all = texture->GetPixels();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], kClear.ToColor());  // bottom row first
    EXPECT_EQ(all[5], kBlue.ToColor());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Texture2DTest, AMissingOrBrokenPictureBecomesTheCheckerboardWithAWarning) {
    const fs::path good = WritePng("good", 4, 4, std::vector<Color32>(16, kRed));
    // Half of a valid file still begins with the PNG signature, so this case fails later in the
    // reading than the text and the GIF do.
    std::vector<std::uint8_t> truncated = ReadBytes(good);
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* label;
        fs::path path;
        const char* reason;
    };
    // Building this table also writes the broken files. The reason is the part of the warning that
    // tells a file that won't open, an empty one and an undecodable one apart.
    const Case cases[] = {
        {"missing file", folder_ / "absent.png", "can't open"},
        {"empty file", WriteBytes("empty.png", {}), "empty"},
        {"not a picture", WriteBytes("text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'm', 'a', 'p'}), "not a readable PNG"},
        {"cut-off PNG", WriteBytes("cut.png", truncated), "not a readable PNG"},
        {"another format", WriteBytes("gif.png", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}), "not a readable PNG"},
    };
    for (const Case& c : cases) {
        // Without this, a warning left by an earlier case could satisfy the checks of the next
        // one.
        log.Clear();
        const auto texture = Texture2D::LoadFromFile(c.path);
        ExpectCheckerboard(*texture, c.label);
        // The checkerboard keeps the name that was asked for, such as "absent", so the picture at
        // fault can still be told from the texture.
        EXPECT_EQ(texture->name, c.path.stem().string()) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Texture '" + c.path.stem().string() + "'")) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason)) << c.label;
    }
    const auto fromMemory = Texture2D::LoadFromMemory(truncated, "built-in");
    ExpectCheckerboard(*fromMemory, "from memory");
}

TEST_F(Texture2DTest, PositionsOutsideThePictureFollowTheWrapMode) {
    // Each pixel stores its own coordinates as red and green, so the colour read back tells which
    // pixel the wrap mode chose.
    Texture2D texture(3, 2, "wrap");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) texture.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0));
    struct Case {
        engine::TextureWrapMode mode;
        int x, y;
        int expectX, expectY;
    };
    using engine::TextureWrapMode;
    // Along the width of 3, Repeat takes 7 to 1 and -1 to 2, and Clamp takes -4 to 0. Mirror runs
    // 0 1 2 2 1 0 and starts over, so the edge pixel comes twice: 3 gives 2, while 5 and 6 give 0.
    const Case cases[] = {
        {TextureWrapMode::Repeat, 3, 0, 0, 0},  {TextureWrapMode::Repeat, -1, -1, 2, 1},
        {TextureWrapMode::Repeat, 7, 5, 1, 1},  {TextureWrapMode::Clamp, -4, 9, 0, 1},
        {TextureWrapMode::Clamp, 3, -1, 2, 0},  {TextureWrapMode::Mirror, 3, 2, 2, 1},
        {TextureWrapMode::Mirror, -1, 0, 0, 0}, {TextureWrapMode::Mirror, 6, 0, 0, 0},
        {TextureWrapMode::Mirror, 5, 3, 0, 0},
    };
    for (const Case& c : cases) {
        texture.wrapMode = c.mode;
        EXPECT_EQ(texture.GetPixel32(c.x, c.y), Color32(static_cast<std::uint8_t>(c.expectX), static_cast<std::uint8_t>(c.expectY), 0))
            << "mode " << static_cast<int>(c.mode) << " at " << c.x << "," << c.y;
    }
    // Reading outside the picture is normal use and logs nothing, unlike writing outside it.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Texture2DTest, WritingPixelsChecksTheirPlaceAndCount) {
    Texture2D texture(2, 2, "canvas");
    // A new texture starts out as transparent black, which the refused writes below are compared
    // with.
    EXPECT_EQ(texture.GetPixel32(1, 1), Color32(0, 0, 0, 0));
    const auto version = texture.version();
    // Channels are clamped to 0..1 and then rounded: 0.5 * 255 = 127.5 is stored as 128, -2 as 0
    // and 7 as 255.
    texture.SetPixel(1, 1, Color(1.0f, 0.5f, -2.0f, 7.0f));
    EXPECT_EQ(texture.GetPixel32(1, 1), Color32(255, 128, 0, 255));
    EXPECT_GT(texture.version(), version);

    // Writes don't follow the wrap mode. Were x = 2 repeated, or y = -1 clamped, red would land on
    // pixel (0, 0), which is checked to be still clear further down.
    for (const auto& [x, y] : {std::pair{2, 0}, std::pair{0, -1}, std::pair{-1, 5}}) {
        log.Clear();
        texture.SetPixel(x, y, Color::red);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Texture 'canvas': SetPixel at")) << x << "," << y;
    }
    const std::vector<Color> three(3, Color::red);
    // A list of the wrong length is refused as a whole: 2 x 2 needs 4 colours, and none of the 3
    // given is stored.
    texture.SetPixels(three);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "3 colours for 4 pixels"));
    EXPECT_EQ(texture.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture.GetPixel32(1, 1), Color32(255, 128, 0, 255));

    // A bad size becomes the nearest good one.
    Texture2D tiny(0, -3, "tiny");
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Texture 'tiny': width 0"));
}

TEST_F(Texture2DTest, EncodedPicturesReadBackTheSame) {
    Texture2D texture(5, 3, "roundtrip");
    // The colour differs from pixel to pixel, so swapped rows or columns would show. Alpha covers
    // low and high values too; at (4, 2) it is 300, which wraps to 44 in a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(80 * y), 7,
                                             static_cast<std::uint8_t>(50 * (x + y))));
    const auto png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    const auto back = Texture2D::LoadFromMemory(png, "back");
    ASSERT_FALSE(back->isFallback());
    // The size has to be asserted before the pixels are compared, because std::equal reads as many
    // pixels from the second picture as the first one has.
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_TRUE(std::equal(texture.pixels32().begin(), texture.pixels32().end(), back->pixels32().begin()));
}

TEST_F(Texture2DTest, TheLibraryFindsPicturesByNameAndReportsAMissingOneOnce) {
    WritePng("Map1", 2, 1, {kRed, kBlue});
    engine::TextureLibrary library;
    library.SetFolder(folder_);
    const auto map = library.Get("Map1");
    ASSERT_FALSE(map->isFallback());
    EXPECT_EQ(map->GetPixel32(1, 0), kBlue);
    // The same pointer comes back, so a name is loaded once and its users share one texture.
    EXPECT_EQ(library.Get("Map1"), map);
    EXPECT_EQ(library.Find("Map1"), map);
    EXPECT_TRUE(log.Lines().empty());

    const auto missing = library.Get("Map99");
    ExpectCheckerboard(*missing, "missing");
    // The checkerboard is kept under the missing name like a real picture. That is why the second
    // request logs nothing and the log holds a single line.
    EXPECT_EQ(library.Get("Map99"), missing);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Texture 'Map99'"));

    auto beam = std::make_shared<Texture2D>(1, 1, "Beam0");
    library.Register("Beam0", beam);
    EXPECT_EQ(library.Get("Beam0"), beam);
    EXPECT_EQ(library.Find("Nothing"), nullptr);
    // A null picture is turned away and leaves no entry behind, so the name still counts as
    // absent.
    library.Register("Broken", nullptr);
    EXPECT_FALSE(library.Contains("Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused to register no picture as 'Broken'"));

    const auto png = map->EncodeToPNG();
    EXPECT_EQ(library.RegisterPng("Built", png)->GetPixel32(0, 0), kRed);
    // Bytes that can't be decoded do make an entry, unlike a null picture: the name then holds the
    // checkerboard.
    EXPECT_TRUE(library.RegisterPng("BuiltBroken", std::vector<std::uint8_t>{1, 2, 3})->isFallback());
    EXPECT_TRUE(library.Contains("BuiltBroken"));
}

}  // namespace
