// Sounds: generated clips, clips from samples, and WAV files good and bad.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using engine::LogLevel;
using Bytes = std::vector<std::uint8_t>;

// Checks that sounds built in memory, cut from raw samples or parsed from WAV bytes hold the
// expected samples, and that bad input is logged. The byte helpers feed a small WAV writer, so
// each parser case is built from its header fields rather than read from a stored file. Generated
// clips are judged by loudness over a range and by zero crossings, since their exact samples are
// not pinned down. Tests that expect log lines create their memory log sink first, so that it is
// there to catch them.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file with one format chunk (optionally extensible) and one data chunk of `data`.
Bytes Wav(std::uint16_t encoding, int channels, int rate, int bits, const Bytes& data, bool extensible = false) {
    Bytes b;
    const std::uint32_t fmtLength = extensible ? 40 : 16;
    PutTag(b, "RIFF");
    // The RIFF length counts everything after itself: the WAVE tag (4), the format chunk, the data
    // chunk, and the LIST chunk with its one byte and its padding (8 + 2). A plain file with 2
    // data bytes gives 4 + 24 + 10 + 10 = 48.
    Put32(b, 4 + 8 + fmtLength + 8 + static_cast<std::uint32_t>(data.size()) + 8 + 2);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // a chunk readers must skip; odd length, so padded
    // The length says 1 although two bytes follow, because chunk padding is not counted. A reader
    // that steps by the bare length would land one byte early and miss the format chunk.
    Put32(b, 1);
    b.push_back('x');
    b.push_back(0);
    PutTag(b, "fmt ");
    Put32(b, fmtLength);
    Put16(b, extensible ? 0xFFFE : encoding);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, static_cast<std::uint16_t>(bits));
    if (extensible) {
        // The extension is 22 bytes: valid bits (2), speaker mask (4) and a 16-byte sub-format.
        // With its own length field and the 16 basic bytes that makes the 40 announced above.
        Put16(b, 22);
        Put16(b, static_cast<std::uint16_t>(bits));
        Put32(b, 3);
        // The real encoding sits in the first two bytes of the sub-format, as the main field holds
        // only the extensible marker 0xFFFE. The other 14 bytes are zero, so the reader has to go
        // by these two.
        Put16(b, encoding);
        b.insert(b.end(), 14, 0);
    }
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Root mean square of channel 0 over frames `from` up to but not including `to`. The range must
// not be empty, because its length is the divisor.
float Rms(const AudioClip& clip, int from, int to) {
    double sum = 0.0;
    for (int i = from; i < to; ++i) sum += static_cast<double>(clip.Sample(i, 0)) * clip.Sample(i, 0);
    return static_cast<float>(std::sqrt(sum / (to - from)));
}

TEST(AudioClip, GeneratedSoundsHaveTheirLengthAndShape) {
    auto tone = AudioClip::Tone("Beep", 441.0f, 2.0f, 0.5f);
    EXPECT_EQ(tone->samples(), 88200);
    EXPECT_FLOAT_EQ(tone->length(), 2.0f);
    EXPECT_EQ(tone->channels(), 1);
    // A sine's RMS is its amplitude over the square root of 2, about 0.354 here. The range leaves
    // out the first 4410 and last 4200 samples, so a fade at either end does not pull the figure
    // down.
    EXPECT_NEAR(Rms(*tone, 4410, 84000), 0.5f / std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(tone->Sample(0, 0), 0.0f);  // faded in: no click
    auto square = AudioClip::Tone("Buzz", 100.0f, 0.5f, 0.25f, engine::Waveform::Square);
    // A square wave sits at plus or minus its amplitude, so its RMS is the amplitude itself.
    EXPECT_NEAR(Rms(*square, 2205, 20000), 0.25f, 1e-3f);

    auto a = AudioClip::NoiseBurst("Hit", 0.2f, 0.8f, 42);
    auto b = AudioClip::NoiseBurst("Hit", 0.2f, 0.8f, 42);
    // The same seed must give the same noise, sample for sample.
    EXPECT_EQ(a->data(), b->data());
    EXPECT_GT(Rms(*a, 0, 800), 20.0f * Rms(*a, a->samples() - 800, a->samples()));

    // A sweep rising an octave crosses zero about 1.5 times as often as its start would.
    auto sweep = AudioClip::Sweep("Rise", 200.0f, 400.0f, 1.0f);
    int crossings = 0;
    for (int i = 1; i < sweep->samples(); ++i) crossings += (sweep->Sample(i - 1, 0) < 0) != (sweep->Sample(i, 0) < 0);
    // The tolerance tells the sweep's curve apart: a pitch rising in equal ratios averages 288.5
    // Hz, or 577 crossings in the second, while a straight-line rise would average 300 Hz and give
    // 600.
    EXPECT_NEAR(crossings, 2 * 288.5, 6);  // 2 x the mean frequency (200 / ln 2)
}

TEST(AudioClip, BadArgumentsAreLoggedAndGiveAPlayableFallback) {
    engine::MemoryLogSink log;
    auto noChannels = AudioClip::Create("Broken", {0.1f, 0.2f}, 0, 44100);
    EXPECT_EQ(noChannels->samples(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'Broken': 0 channels at 44100 Hz"));

    // Five values in two channels make two whole frames and one value left over. The NaN is value
    // 2, which is frame 1 on the left, so only that sample becomes 0 and its right-hand neighbour
    // keeps 0.4.
    auto partial = AudioClip::Create("Odd", {0.1f, 0.2f, std::nanf(""), 0.4f, 0.5f}, 2, 22050);
    EXPECT_EQ(partial->samples(), 2);
    EXPECT_EQ(partial->Sample(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(partial->Sample(1, 1), 0.4f);
    EXPECT_EQ(partial->Sample(2, 0), 0.0f);  // outside
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the last partial frame is dropped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "1 non-finite samples were set to 0"));

    // Both the length and the amplitude are out of range.
    auto tooLong = AudioClip::Tone("Drone", 100.0f, 1e6f, 2.0f, engine::Waveform::Sine, 8000);
    EXPECT_FLOAT_EQ(tooLong->length(), AudioClip::kMaxGeneratedSeconds);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioClip 'Drone': amplitude 2"));
}

TEST(AudioClip, WavFilesOfEveryEncodingAreRead) {
    struct Case {
        const char* what;
        Bytes file;
        int channels;
        float first;
        float second;
    };
    // Expected values are the stored number over half its range. 8-bit data is unsigned around
    // 128, so 192 gives 64 / 128 = 0.5; 16-bit 0xC000 is -16384 / 32768 = -0.5; 24-bit 0xE00000
    // gives -0.25, which needs the sign carried up from the third byte.
    const Case cases[] = {
        {"8-bit", Wav(1, 1, 8000, 8, {0, 192}), 1, -1.0f, 0.5f},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 2, 0.5f, -0.5f},
        {"24-bit", Wav(1, 1, 48000, 24, {0, 0, 0x40, 0, 0, 0xE0}), 1, 0.5f, -0.25f},
        {"32-bit float", Wav(3, 1, 44100, 32, {0, 0, 0x80, 0x3E, 0, 0, 0x80, 0xBF}), 1, 0.25f, -1.0f},
        {"extensible 16-bit", Wav(1, 1, 44100, 16, {0x00, 0x20, 0xFF, 0x7F}, true), 1, 0.25f, 32767.0f / 32768.0f},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWavBytes(c.what, c.file.data(), c.file.size());
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_FLOAT_EQ(clip->data()[0], c.first) << c.what;
        // Samples are interleaved, so this is the right channel of the first frame in the stereo
        // case and the second frame in the mono ones.
        EXPECT_FLOAT_EQ(clip->data()[1], c.second) << c.what;
    }
}

TEST(AudioClip, ABadWavFileGivesNullAndSaysWhatIsWrong) {
    engine::MemoryLogSink log;
    Bytes noData = Wav(1, 1, 8000, 8, {});
    // With no data the file ends in the bare 8-byte chunk header, so this cut removes exactly that
    // chunk.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    Bytes notWave = Wav(1, 1, 8000, 8, {1});
    // Byte 8 is the first letter of WAVE, after the RIFF tag and its length.
    notWave[8] = 'X';
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "it is shorter than a WAV header"},
        {"not a wave", notWave, "it does not start with RIFF....WAVE"},
        {"adpcm", Wav(2, 1, 8000, 4, {1, 2}), "its encoding (2, 4 bits) is not supported"},
        {"no channels", Wav(1, 0, 8000, 16, {1, 2}), "it has 0 channels"},
        {"slow rate", Wav(1, 1, 100, 16, {1, 2}), "its sample rate 100 is out of range"},
        {"no data", noData, "it has no data chunk"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(AudioClip::FromWavBytes(c.what, c.file.data(), c.file.size())) << c.what;
        // The log keeps lines from earlier cases, but the case name is part of the text, so an old
        // line cannot satisfy a later case.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Sound '") + c.what + "' is not a usable WAV file: " + c.reason))
            << c.what;
    }
    // Data cut short keeps its whole frames.
    Bytes cut = Wav(1, 2, 8000, 16, {0, 0x40, 0, 0x40, 0, 0x40, 0, 0x40});
    // Leaves 5 of the 8 bytes the header still promises. A stereo 16-bit frame takes 4, so one
    // frame survives and the odd byte is dropped.
    cut.resize(cut.size() - 3);
    auto clip = AudioClip::FromWavBytes("cut", cut.data(), cut.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the WAV data is cut short (5 of 8 bytes)"));
}

TEST(AudioClip, AClipWrittenAsWavReadsBackFromAFile) {
    engine::MemoryLogSink log;
    auto tone = AudioClip::Create("Pair", {0.5f, -0.25f, 1.5f, -1.0f}, 2, 22050);
    const Bytes bytes = tone->ToWavBytes();
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("audio-clip-test-" + std::to_string(::getpid()) + ".wav");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto read = AudioClip::LoadWav(path.string());
    // Removed ahead of the assertions, so a failure leaves nothing behind, and the last check
    // below needs the file gone.
    std::filesystem::remove(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), path.stem().string());
    EXPECT_EQ(read->frequency(), 22050);
    ASSERT_EQ(read->data().size(), 4u);
    const float expected[] = {0.5f, -0.25f, 1.0f, -1.0f};  // written clamped to [-1, 1]
    // The tolerance is one step of a 16-bit sample, the most that rounding may cost.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(read->data()[i], expected[i], 1.0f / 32767.0f);

    EXPECT_FALSE(AudioClip::LoadWav(path.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be opened"));
}

}  // namespace
