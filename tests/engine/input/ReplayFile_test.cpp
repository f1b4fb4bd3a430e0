// The recording file: what is written reads back the same, a long window session stays small, and
// a file cut short, changed, of another format or lying about its contents is refused whole.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/input/ReplayFile.h"
#include "tests/support/CaseName.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::ReplayFile;

// Leaves wheel and text empty, so an event made here carries only a type, an id and a position.
InputEvent Pointer(InputEventType type, int id, float x, float y) { return InputEvent{type, id, {x, y}, 0.0f, {}}; }

// Every kind of event and frame time: fixed steps, window times in ticks, an odd float, a pause.
ReplayFile Sample() {
    ReplayFile file;
    file.header = {{"game_version", "9.9"}, {"seed", 42}};
    // Nine frame times. The two window times become 0.0167 and 0.0170, while 0.0123456789 is left
    // as it is and must come back unrounded.
    file.frameSeconds = {1.0f / 30.0f, 1.0f / 30.0f, 1.0f / 30.0f, ReplayFile::QuantiseFrameSeconds(0.016712f),
                         ReplayFile::QuantiseFrameSeconds(0.01702f), 0.0f, 0.1f, 0.0123456789f, 1.0f / 30.0f};
    // Taken from the list so the two always agree. The count of 9 is also what the damage cases
    // search for as "frames":9, so changing the number of times here means changing them too.
    file.input.frameCount = file.frameSeconds.size();
    file.input.screenWidth = 1280;
    file.input.screenHeight = 720;
    file.input.touchSupported = false;
    // Frames without events are left out, and the numbers rise; 8 is the last one that nine frames
    // allow. A fraction, a negative coordinate and one beyond the screen must all survive.
    file.input.frames = {
        {0, {Pointer(InputEventType::MouseMove, 0, 640, 360), Pointer(InputEventType::MouseDown, 0, 641, 300)}},
        {1, {Pointer(InputEventType::MouseUp, 0, 100.5f, -3.25f), InputEvent{InputEventType::Scroll, 0, {}, -0.1f, {}}}},
        {4, {Pointer(InputEventType::FingerDown, 3, 10, 20), Pointer(InputEventType::FingerMove, 3, 12, 2000),
             InputEvent{InputEventType::FingerCancel, 3, {}, 0.0f, {}}}},
        {8, {InputEvent{InputEventType::KeyDown, 27, {}, 0.0f, {}}, InputEvent{InputEventType::Text, 0, {}, 0.0f, "Zoë\n"},
             InputEvent{InputEventType::KeyUp, 27, {}, 0.0f, {}}}}};
    // A digest for every 4 frames over nine frames makes 9 / 4 = 2 digests, rounded down.
    file.digestEvery = 4;
    // The second value has its top bit set, so all 64 bits must be kept, and kept unsigned.
    file.digests = {0x0123456789abcdefull, 0xfedcba9876543210ull};
    return file;
}

std::string Checksum(const std::string& payload) {  // the file's own: FNV-1a, 64 bits, in hex
    std::uint64_t hash = 14695981039346656037ull;
    // The cast matters where char is signed: a byte above 127, such as those of the accented
    // letter, would otherwise be widened with its sign and change the upper bits of the hash.
    for (const char c : payload) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Sixteen hex digits and the closing zero; the format pads short values with leading zeros, so
    // the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A file whose payload was changed and whose first line was made to match it again: only the
// reader's own checks stand between it and the game.
std::string Resealed(const std::string& payload) {
    // The first line holds the format's name, its version, the payload's size in bytes and its
    // checksum. Size and checksum are both worked out anew from the payload given.
    return "core-defense-replay 1 " + std::to_string(payload.size()) + " " + Checksum(payload) + "\n" + payload;
}

// Cuts at the first newline only, so later newline bytes in the payload do no harm.
std::string PayloadOf(const std::string& file) { return file.substr(file.find('\n') + 1); }

TEST(ReplayFileTest, ReadsBackWhatItWrote) {
    const ReplayFile written = Sample();
    std::string problem;
    const auto read = ReplayFile::Decode(written.Encode(), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->input, written.input);
    // Must hold before the loop, which indexes both lists by the same number.
    ASSERT_EQ(read->frameSeconds.size(), written.frameSeconds.size());
    // Compared bit by bit, which is stricter than comparing values: 0.0 and -0.0 would count as
    // equal there.
    for (std::size_t i = 0; i < written.frameSeconds.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->frameSeconds[i]), std::bit_cast<std::uint32_t>(written.frameSeconds[i]))
            << "frame " << i;
    EXPECT_EQ(read->digests, written.digests);
    EXPECT_EQ(read->digestEvery, 4);
    EXPECT_EQ(read->header["seed"], 42);
    // Sample never puts "screen" in its header; it comes from the input's width and height when
    // the file is written.
    EXPECT_EQ(read->header["screen"], nlohmann::json::array({1280, 720}));
}

// Thirty minutes in a window at 60 frames a second, every frame's time a little different and the
// mouse moving on every frame (the most a person's input can be): the file stays well under a
// megabyte, at about five bytes a frame.
TEST(ReplayFileTest, AHalfHourWindowSessionStaysSmall) {
    ReplayFile file;
    // 30 minutes of 60 seconds at 60 frames make 108,000 frames.
    constexpr int kFrames = 30 * 60 * 60;
    for (int f = 0; f < kFrames; ++f) {
        // Walks through five times from 16.6 to 18.2 ms, so no frame has the same time as the one
        // before it.
        file.frameSeconds.push_back(ReplayFile::QuantiseFrameSeconds(0.0166f + 0.0004f * static_cast<float>(f % 5)));
        // The position changes on every frame, mostly by one unit, with a jump back when a
        // remainder wraps, as from 439 to 400 in x.
        file.input.frames.push_back({static_cast<std::uint64_t>(f),
                                     {Pointer(InputEventType::MouseMove, 0, static_cast<float>(400 + f % 40),
                                              static_cast<float>(300 + f % 25))}});
    }
    file.input.frameCount = kFrames;
    file.input.screenWidth = 1280;
    file.input.screenHeight = 720;
    for (int d = 0; d < kFrames / file.digestEvery; ++d) file.digests.push_back(static_cast<std::uint64_t>(d) * 977);
    const std::string bytes = file.Encode();
    // 640,000 bytes over 108,000 frames leave just under six bytes a frame, digests and header
    // included.
    EXPECT_LT(bytes.size(), 640'000u) << bytes.size() << " bytes";
    std::string problem;
    // A small file proves little unless it is also complete, so it is read back and compared.
    const auto read = ReplayFile::Decode(bytes, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->input, file.input);
}

TEST(ReplayFileTest, AWindowFrameTimeIsKeptInTenthsOfAMillisecond) {
    // 0.016712 s is 167.12 tenths of a millisecond and becomes 167; 0.01676 s is 167.6 and becomes
    // 168, so it rounds to the nearest and not down.
    EXPECT_FLOAT_EQ(ReplayFile::QuantiseFrameSeconds(0.016712f), 0.0167f);
    EXPECT_FLOAT_EQ(ReplayFile::QuantiseFrameSeconds(0.01676f), 0.0168f);
    // A negative time becomes zero.
    EXPECT_EQ(ReplayFile::QuantiseFrameSeconds(-1.0f), 0.0f);
}

// The damage is a function of the good file, so a case can cut or change the bytes actually
// written.
struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& good)> damage;
    const char* problem;  // the start of the reason given
};

class DamagedReplayFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedReplayFileTest, IsRefusedWithItsReason) {
    const std::string good = Sample().Encode();
    std::string problem;
    EXPECT_FALSE(ReplayFile::Decode(GetParam().damage(good), problem));
    // Compares only as much of the reason as the case gives, since what follows may hold numbers
    // such as sizes. A reason shorter than expected still fails.
    EXPECT_EQ(problem.substr(0, std::string(GetParam().problem).size()), GetParam().problem) << problem;
}

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    // The text must occur: otherwise find returns npos and replace throws, so a case whose text
    // has vanished from the format fails instead of testing an undamaged file.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Cases without Resealed are caught by the first line: its name, version, size or checksum.
// Resealed ones match their first line again and must be caught while reading the contents.
// CutInItsHeader keeps the newline and ten bytes after it, hence "10 of its" in the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedReplayFileTest,
    ::testing::Values(
        DamageCase{"Empty", [](const std::string&) { return std::string(); }, "it is not a Core Defense recording"},
        DamageCase{"SomeOtherFile", [](const std::string&) { return std::string("PNG\n\x89 pixels"); },
                   "it is not a Core Defense recording"},
        DamageCase{"CutInItsFirstLine", [](const std::string& good) { return good.substr(0, 25); },
                   "its first line is damaged"},
        DamageCase{"CutInItsHeader", [](const std::string& good) { return good.substr(0, good.find('\n') + 11); },
                   "it is cut short: 10 of its"},
        DamageCase{"LastByteMissing", [](const std::string& good) { return good.substr(0, good.size() - 1); },
                   "it is cut short"},
        DamageCase{"AByteMore", [](const std::string& good) { return good + "x"; }, "it is damaged: it holds more bytes"},
        DamageCase{"AHeaderByteChanged", [](const std::string& good) { return ReplaceOnce(good, "\"seed\":42", "\"seed\":43"); },
                   "it is damaged: its checksum does not match"},
        DamageCase{"ABodyByteChanged",
                   [](const std::string& good) {
                       std::string bad = good;
                       // Flipping one bit guarantees a different byte and leaves the length alone,
                       // so the size check passes and the checksum has to catch it.
                       bad[bad.size() - 20] = static_cast<char>(bad[bad.size() - 20] ^ 0x10);
                       return bad;
                   },
                   "it is damaged: its checksum does not match"},
        DamageCase{"AnotherFormatVersion",
                   [](const std::string& good) { return ReplaceOnce(good, "core-defense-replay 1 ", "core-defense-replay 2 "); },
                   "it was written in recording format 2; this game reads format 1"},
        DamageCase{"HeaderNotJson",
                   [](const std::string& good) { return Resealed(ReplaceOnce(PayloadOf(good), "{", "[")); },
                   "its header is damaged"},
        DamageCase{"HeaderClaimsTooManyFrames",
                   [](const std::string& good) { return Resealed(ReplaceOnce(PayloadOf(good), "\"frames\":9", "\"frames\":99999999999")); },
                   "its header is damaged"},
        DamageCase{"HeaderClaimsMoreFramesThanTheBodyHas",
                   [](const std::string& good) { return Resealed(ReplaceOnce(PayloadOf(good), "\"frames\":9", "\"frames\":900")); },
                   "its recorded frames are damaged"},
        DamageCase{"BodyCutAndResealed",
                   [](const std::string& good) {
                       const std::string payload = PayloadOf(good);
                       // Size and checksum fit the shortened payload, but the header still
                       // promises nine frames, so the reader runs out of data.
                       return Resealed(payload.substr(0, payload.size() - 8));
                   },
                   "its recorded frames are damaged"}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
