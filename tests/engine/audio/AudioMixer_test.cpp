// Mixing what plays into the sound device's stereo buffer: loudness, silence, placement in 3D,
// resampling, the clipping guard, and hand-over from the game thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;
using engine::Vector3;

// Renders playing sources into a stereo buffer without a sound card and measures what comes out. A
// test makes a source, plays it and runs an engine frame, which hands the state to the mixer; only
// then does a mix call show the change. The results are compared by RMS, zero crossings or single
// samples against the clip. Most tests call the mixer from the test's own thread, while the last
// one mixes on a second thread as the game goes on. Volume and pause on the listener are shared by
// all sources, so a test that changes them between cases has to put them back.
constexpr int kRate = 44100;
// A tenth of a second at `kRate`.
constexpr int kFrames = 4410;
// RMS of a sine of amplitude 0.5, about 0.354; expected levels are given as multiples of it.
const float kToneRms = 0.5f / std::sqrt(2.0f);

struct Channels {
    float left;
    float right;
};

class AudioMixerTest : public testsupport::EngineTest {
protected:
    engine::AudioMixer& mixer() { return engine::Engine::Current().Service<engine::AudioMixer>(); }

    // The clip is set after the component is added, so nothing starts by itself and each test
    // calls Play. The game object holds the source, and tests get rid of it by destroying that
    // object.
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, const Vector3& position = Vector3(0.0f)) {
        auto* object = engine::GameObject::Create("Turret");
        object->transform().SetPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }
    AudioListener* MakeListener(float yawDegrees = 0.0f) {
        auto* object = engine::GameObject::Create("Main Camera");
        object->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        return object->AddComponent<AudioListener>();
    }
    std::vector<float> Mix(int frames = kFrames, int rate = kRate) {
        // Filled with 7, far outside the valid range, so a mixer that leaves samples untouched
        // instead of writing silence shows up in the measurements.
        std::vector<float> buffer(2 * static_cast<std::size_t>(frames), 7.0f);
        mixer().Mix(buffer.data(), frames, rate);
        return buffer;
    }
    // Left samples are at even places and right ones at odd places, so the sums are divided by the
    // number of frames, half the buffer size.
    static Channels Rms(const std::vector<float>& stereo) {
        double l = 0.0, r = 0.0;
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            l += static_cast<double>(stereo[i]) * stereo[i];
            r += static_cast<double>(stereo[i + 1]) * stereo[i + 1];
        }
        const double n = static_cast<double>(stereo.size() / 2);
        return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
    }
    static int LeftZeroCrossings(const std::vector<float>& stereo) {
        int crossings = 0;
        // Compares neighbouring left samples, two places apart. Zero counts as positive, so
        // touching zero from above is not a crossing.
        for (std::size_t i = 2; i < stereo.size(); i += 2) crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
        return crossings;
    }

    std::shared_ptr<AudioClip> tone = AudioClip::Tone("Hum", 441.0f, 1.0f, 0.5f);
};

TEST_F(AudioMixerTest, LoudnessFollowsVolumeMuteAndPause) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> set;
        float rms;
    };
    // Volumes multiply: 0.5 on the source and 0.8 on the listener leave 0.4. The one-shot case
    // stops the clip first, so only the one-shot is measured.
    const Case cases[] = {
        {"full", [](AudioSource&) {}, kToneRms},
        {"volume x master", [](AudioSource& s) { s.volume = 0.5f; AudioListener::SetVolume(0.8f); }, kToneRms * 0.4f},
        {"muted", [](AudioSource& s) { s.mute = true; }, 0.0f},
        {"source paused", [](AudioSource& s) { s.Pause(); }, 0.0f},
        {"all paused", [](AudioSource&) { AudioListener::SetPause(true); }, 0.0f},
        {"one-shot at half", [](AudioSource& s) { s.Stop(); s.PlayOneShot(s.clip, 0.5f); }, kToneRms * 0.5f},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource(tone);
        source->Play();
        // Applied after Play, because pausing and stopping need a source that is already playing.
        c.set(*source);
        Frame();
        const Channels rms = Rms(Mix());
        EXPECT_NEAR(rms.left, c.rms, 2e-3f) << c.what;
        EXPECT_NEAR(rms.right, c.rms, 2e-3f) << c.what;
        engine::Object::DestroyImmediate(&source->gameObject());
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
        // The mixer learns that the source is gone, and that the master settings are back, through
        // this frame.
        Frame();
        EXPECT_EQ(Rms(Mix()).left, 0.0f) << c.what << ": a destroyed source falls silent";
    }
}

TEST_F(AudioMixerTest, ThreeDimensionalSoundsArePannedAndFadedFromTheListener) {
    struct Case {
        const char* what;
        float listenerYaw;
        Vector3 position;
        float blend;
        float maxDistance;
        Channels expected;  // in tone RMS units
    };
    // Level falls as one over the distance: 4 units gives 0.25, and at 100 units with a maximum of
    // 10 it stays at 0.1. Half 3D blends halfway to flat sound: the distance gain is (1 + 0.25) /
    // 2 = 0.625, which the right ear hears in full, and the left hears half of that, 0.3125.
    const Case cases[] = {
        {"near, on the right", 0.0f, {0.5f, 0.0f, 0.0f}, 1.0f, 500.0f, {0.0f, 1.0f}},
        {"4 units left: a quarter", 0.0f, {-4.0f, 0.0f, 0.0f}, 1.0f, 500.0f, {0.25f, 0.0f}},
        {"ahead: centred", 0.0f, {0.0f, 0.0f, 2.0f}, 1.0f, 500.0f, {0.5f, 0.5f}},
        {"half 3D, 4 units right", 0.0f, {4.0f, 0.0f, 0.0f}, 0.5f, 500.0f, {0.3125f, 0.625f}},
        {"listener turned round", 180.0f, {0.5f, 0.0f, 0.0f}, 1.0f, 500.0f, {1.0f, 0.0f}},
        {"no quieter than at max distance", 0.0f, {0.0f, 0.0f, 100.0f}, 1.0f, 10.0f, {0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        AudioListener* ear = MakeListener(c.listenerYaw);
        AudioSource* source = MakeSource(tone, c.position);
        source->spatialBlend = c.blend;
        source->maxDistance = c.maxDistance;
        source->Play();
        Frame();
        const Channels rms = Rms(Mix());
        EXPECT_NEAR(rms.left, c.expected.left * kToneRms, 1e-3f) << c.what;
        EXPECT_NEAR(rms.right, c.expected.right * kToneRms, 1e-3f) << c.what;
        engine::Object::DestroyImmediate(&source->gameObject());
        // The listener goes too, so the next case has just its own and the part after the loop has
        // none.
        engine::Object::DestroyImmediate(&ear->gameObject());
    }
    EXPECT_TRUE(log.Lines().empty());

    // Without a listener a 3D sound is heard flat, and that is said once.
    AudioSource* source = MakeSource(tone, {50.0f, 0.0f, 0.0f});
    source->spatialBlend = 1.0f;
    source->Play();
    Frame(2);
    // Full level although the source is 50 units away: with no listener, distance does not count.
    EXPECT_NEAR(Rms(Mix()).left, kToneRms, 2e-3f);
    // Two frames have run, so a warning given per frame would make this 2.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no AudioListener is enabled"));
}

TEST_F(AudioMixerTest, ClipRateAndPitchAreResampledToTheOutputRate) {
    struct Case {
        const char* what;
        int clipRate;
        float pitch;
        int crossingsPerTenth;  // 441 Hz: 88.2 zero crossings in 0.1 s
    };
    // Crossings scale with pitch and not with the clip's own rate: 88.2 x 2 = 176.4 and 88.2 x 0.5
    // = 44.1, each allowed to be one off for where the buffer starts in the cycle.
    const Case cases[] = {
        {"same rate", kRate, 1.0f, 88},
        {"half-rate clip", 22050, 1.0f, 88},
        {"pitch 2", kRate, 2.0f, 176},
        {"pitch 0.5 of a 48 kHz clip", 48000, 0.5f, 44},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource(AudioClip::Tone("Hum", 441.0f, 1.0f, 0.5f, engine::Waveform::Sine, c.clipRate));
        source->pitch = c.pitch;
        source->loop = true;
        source->Play();
        Frame();
        const std::vector<float> out = Mix();
        EXPECT_NEAR(LeftZeroCrossings(out), c.crossingsPerTenth, 1) << c.what;
        // Resampling must not change the loudness either.
        EXPECT_NEAR(Rms(out).left, kToneRms, 3e-3f) << c.what;
        engine::Object::DestroyImmediate(&source->gameObject());
    }
}

TEST_F(AudioMixerTest, TheDeviceKeepsItsOwnPlacePastNewSnapshots) {
    auto hum = AudioClip::Tone("Hum", 450.0f, 1.0f, 0.5f);  // 98 frames a cycle: places tell apart
    AudioSource* source = MakeSource(hum);
    source->Play();
    Frame();  // the game has it 1/30 s (1470 frames) in: the device starts it there
    const std::vector<float> first = Mix(1000);
    EXPECT_NEAR(first[0], hum->Sample(1470, 0), 1e-4f);
    Frame();  // the game moves on to 2940; the device carries on from 2470
    const std::vector<float> second = Mix(1000);
    // 2470 is 20 frames into a cycle (25 x 98 + 20), while 2940 starts a new one, so following the
    // game's place instead of the device's own would give a clearly different sample.
    EXPECT_NEAR(second[0], hum->Sample(2470, 0), 1e-4f);
    EXPECT_NEAR(second[1], hum->Sample(2470, 0), 1e-4f);

    source->SetTime(0.5f);  // a jump is a new voice: heard from where the game put it
    Frame();
    // Half a second is frame 22050, and the frame that follows moves the game 1470 further.
    // Carrying on from the old place would mean 3470, which is 40 frames into a cycle, while 23520
    // starts one.
    EXPECT_NEAR(Mix(10)[0], hum->Sample(22050 + 1470, 0), 1e-4f);
    source->Stop();
    Frame();
    EXPECT_EQ(Rms(Mix()).left, 0.0f);
}

TEST_F(AudioMixerTest, LoudSumsAreClippedAndBadRatesGiveSilence) {
    auto loud = AudioClip::Tone("Siren", 100.0f, 1.0f, 1.0f, engine::Waveform::Square);
    MakeSource(loud)->Play();
    MakeSource(loud)->Play();
    Frame();
    float peak = 0.0f;
    for (float sample : Mix()) peak = std::max(peak, std::abs(sample));
    // Two full-scale square waves in step add up to 2, so a peak of exactly 1 shows the sum was
    // limited.
    EXPECT_EQ(peak, 1.0f);

    // Mixed twice to show that the error is logged once and not for each buffer.
    for (int i = 0; i < 2; ++i) {
        const std::vector<float> out = Mix(16, 100);
        EXPECT_EQ(Rms(out).left, 0.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "AudioMixer: output rate 100 Hz is not supported; silence is mixed."), 1);
}

TEST_F(AudioMixerTest, MixingOnASoundThreadWhileTheGamePlaysAndStopsSounds) {
    std::atomic<bool> done{false};
    std::atomic<int> mixes{0};
    std::atomic<bool> outOfRange{false};
    // The sound thread is handed the mixer, as the window backend does: the engine's services are
    // for the game thread only, and a look-up there could race the game's first sound into making
    // a second mixer, one that keeps the sources it never hears leave.
    engine::AudioMixer& soundCard = mixer();
    std::thread device([&] {
        std::vector<float> buffer(2 * 256);
        while (!done.load()) {
            soundCard.Mix(buffer.data(), 256, kRate);
            // Written as a negated range test so that NaN, which fails every comparison, counts as
            // out of range too.
            for (float s : buffer) outOfRange = outOfRange || !(s >= -1.0f && s <= 1.0f);
            mixes.fetch_add(1);
        }
    });
    auto shot = AudioClip::NoiseBurst("Shot", 0.1f, 0.9f);
    std::vector<engine::Ref<AudioSource>> sources;
    // Runs at least 120 frames, and longer if the sound thread has not yet mixed 50 buffers, so a
    // slow start of that thread cannot leave the two sides without overlap.
    for (int frame = 0; frame < 120 || mixes.load() < 50; ++frame) {
        // New clips each time, so the game drops clips while the device may still be mixing them.
        AudioSource* source = MakeSource(AudioClip::Tone("Beep", 300.0f + static_cast<float>(frame), 0.2f));
        source->Play();
        source->PlayOneShot(shot);
        sources.emplace_back(source);
        // Keeps the six newest sources and destroys the oldest, so sources come and go throughout
        // the run.
        if (sources.size() > 6) {
            engine::Object::Destroy(&sources.front()->gameObject());
            sources.erase(sources.begin());
        }
        Frame();
    }
    // The flag must be set before the join, or the thread would loop for ever. The join must come
    // before the test returns, since the thread uses these locals by reference.
    done = true;
    device.join();
    EXPECT_FALSE(outOfRange.load());
}

}  // namespace
