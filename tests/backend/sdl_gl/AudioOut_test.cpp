// The sound device, heard through SDL's disk driver, which writes what is played to a raw file of
// the device's samples; and the game going on silent when there is no device.
#include "backend/sdl_gl/AudioOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kRate = backend::AudioOut::kSampleRate;
constexpr float kToneHertz = 480.0f;  // 100 frames a cycle at 48 kHz
constexpr float kToneAmplitude = 0.5f;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

class AudioOutTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file = std::filesystem::temp_directory_path() /
               ("core-defense-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".raw");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        EngineTest::TearDown();
    }

    // A 2D source looping a steady tone, already heard by the mixer.
    void PlayTone() {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        source->clip =
            engine::AudioClip::Tone("Probe", kToneHertz, 1.0f, kToneAmplitude, engine::Waveform::Sine, kRate);
        source->loop = true;
        source->Play();
        Frame();
    }

    // Runs frames until the device has written `seconds` of sound (the disk driver plays in real
    // time), or gives up after a while.
    void PlayFor(backend::AudioOut& out, double seconds) {
        const auto wanted = static_cast<std::uintmax_t>(seconds * kRate * 2 * sizeof(float));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code ignored;
        while (std::filesystem::file_size(file, ignored) < wanted && std::chrono::steady_clock::now() < giveUp) {
            Frame();
            out.AfterFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::filesystem::path file;
};

struct VolumeCase {
    const char* name;
    float masterVolume;
};

class AudioOutVolumeTest : public AudioOutTest, public ::testing::WithParamInterface<VolumeCase> {};

// The file holds stereo float frames at 48 kHz: the tone's 100-frame cycle shows it, in both
// channels, at the level the master volume leaves.
TEST_P(AudioOutVolumeTest, PlaysTheMixerAt48kHzStereoFloat) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    engine->Service<engine::AudioMixer>().SetMasterVolume(GetParam().masterVolume);
    PlayTone();
    backend::AudioOut out;
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.isOpen());
    PlayFor(out, 0.5);
    out.Close();
    EXPECT_FALSE(out.isOpen());

    const std::vector<float> samples = ReadFloats(file);
    const std::size_t frames = samples.size() / 2;
    ASSERT_GE(frames, static_cast<std::size_t>(kRate / 2));
    std::size_t first = 0;
    while (first < frames && std::fabs(samples[2 * first]) < 1e-3f) ++first;
    ASSERT_LT(first + kRate / 4, frames) << "no sound in the file";
    float peak = 0.0f;
    int crossings = 0;
    const std::size_t window = kRate / 5;  // 96 cycles of the tone
    for (std::size_t i = first + 1; i < first + window; ++i) {
        const float left = samples[2 * i];
        EXPECT_FLOAT_EQ(left, samples[2 * i + 1]) << "frame " << i;
        peak = std::max(peak, std::fabs(left));
        if ((samples[2 * (i - 1)] < 0.0f) != (left < 0.0f)) ++crossings;
    }
    EXPECT_NEAR(crossings, 2 * 96, 2);
    EXPECT_NEAR(peak, kToneAmplitude * GetParam().masterVolume, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, AudioOutVolumeTest,
                         ::testing::Values(VolumeCase{"Full", 1.0f}, VolumeCase{"Low", 0.4f}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

struct NoDeviceCase {
    const char* name;
    const char* driver;
    const char* diskFile;  // where the disk driver would write
};

class AudioOutNoDeviceTest : public AudioOutTest, public ::testing::WithParamInterface<NoDeviceCase> {};

TEST_P(AudioOutNoDeviceTest, TheGameGoesOnSilentAfterOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    ScopedEnv output("SDL_DISKAUDIOFILE", GetParam().diskFile);
    backend::AudioOut out;
    EXPECT_FALSE(out.Open());
    EXPECT_FALSE(out.isOpen());
    out.AfterFrame();
    out.Close();
    int said = 0;
    for (const auto& line : log.Lines()) {
        if (line.message.find("the game goes on silent") == std::string::npos) continue;
        ++said;
        EXPECT_EQ(line.level, engine::LogLevel::Info);
        EXPECT_EQ(line.message.rfind("No sound device (", 0), 0u) << line.message;
    }
    EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AudioOutNoDeviceTest,
    ::testing::Values(NoDeviceCase{"NoSuchDriver", "dummy-nonexistent", ""},
                      NoDeviceCase{"DeviceWillNotOpen", "disk", "/no-such-folder/sound.raw"}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

// The disk driver drops its device when a write fails, as a sound card that is unplugged does.
TEST_F(AudioOutTest, ADeviceLostWhilePlayingIsClosedAndTheGameGoesOnSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", "/dev/full");
    PlayTone();
    backend::AudioOut out;
    ASSERT_TRUE(out.Open());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (out.isOpen() && std::chrono::steady_clock::now() < giveUp) {
        Frame();
        out.AfterFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(out.isOpen());
    int said = 0;
    for (const auto& line : log.Lines()) said += line.message == "The sound device was lost; the game goes on silent";
    EXPECT_EQ(said, 1);
}

}  // namespace
