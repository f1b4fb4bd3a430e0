// Sound players: playing state against the frame clock, pausing, one-shots and bad use.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;

// Follows a source's playing state and position as engine frames pass, mostly without mixing any
// sound. Frames are 1/30 s long, so the two clips last exactly 60 and 15 of them, and tests check
// the frame before the end as well as the end itself. The clip and the settings are put on a
// source before Play, and calls on it take effect at once, while its position moves only with
// frames. The mixer's voice count shows whether anything is left sounding.
class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        twoSeconds = AudioClip::Tone("Groan", 220.0f, 2.0f, 0.5f, engine::Waveform::Sine, 8000);
        halfSecond = AudioClip::Tone("Shot", 880.0f, 0.5f, 0.5f, engine::Waveform::Sine, 8000);
    }
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip = nullptr) {
        auto* source = engine::GameObject::Create("Zombie")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    std::shared_ptr<AudioClip> twoSeconds;
    std::shared_ptr<AudioClip> halfSecond;
};

TEST_F(AudioSourceTest, AClipStopsAfterItsLengthOfFramesWhateverTheTimeScale) {
    // A scale of 0 stops game time, yet the clip still has to run out in the same 60 frames, so
    // sound follows unscaled time.
    for (float timeScale : {1.0f, 0.0f, 1.9f}) {
        engine::Time::SetTimeScale(timeScale);
        AudioSource* source = MakeSource(twoSeconds);
        source->Play();
        Frame(59);
        EXPECT_TRUE(source->isPlaying()) << timeScale;
        EXPECT_NEAR(source->time(), 59.0f / 30.0f, 1e-4f) << timeScale;
        Frame();
        EXPECT_FALSE(source->isPlaying()) << timeScale;
        // Reaching the end also puts the position back to the start.
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, PausingAllAudioHoldsEverySourceWhereItIs) {
    AudioSource* source = MakeSource(twoSeconds);
    source->Play();
    Frame(30);
    AudioListener::SetPause(true);
    // Three seconds of paused frames, longer than the whole clip, so a source that kept counting
    // would have ended.
    Frame(90);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(source->isPlaying());  // held, not stopped
    EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
    AudioListener::SetPause(false);
    // 30 frames were played before the pause, so 29 more bring the source to one frame short of
    // its end.
    Frame(29);
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseStopPlayAndLoop) {
    AudioSource* source = MakeSource(halfSecond);
    source->loop = true;
    source->Play();
    Frame(21);  // 0.7 s: wrapped once
    EXPECT_TRUE(source->isPlaying());
    // 0.7 s less one clip length of 0.5 s leaves 0.2 s.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->Pause();
    Frame(10);
    // A source paused by itself reports that it is not playing, unlike one held by the listener's
    // pause.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->UnPause();
    Frame(3);
    // The ten paused frames add nothing; the three since make 0.2 + 0.1 s.
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->Play();  // starts over
    EXPECT_EQ(source->time(), 0.0f);
    source->loop = false;  // read live: this time it ends
    Frame(15);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // Stopped before a frame has run, so the source must leave no voice behind in the mixer.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Frame();
    EXPECT_EQ(engine::Engine::Current().Service<engine::AudioMixer>().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipPlays) {
    AudioSource* source = MakeSource(twoSeconds);
    source->pitch = 2.0f;
    source->Play();
    // At double pitch the 2 s clip takes 1 s, which is 30 frames.
    Frame(29);
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 9.0f;  // clamped to 3, said once
    source->Play();
    // At the clamped pitch of 3 it lasts 2/3 s, or 20 frames. The unclamped 9 would have ended it
    // within 7.
    Frame(19);
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "AudioSource on 'Zombie': pitch 9.000000 is outside [0.000000, 3.000000]; 3.000000 is used."),
              1);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndAreCapped) {
    AudioSource* source = MakeSource(twoSeconds);
    auto& mixer = engine::Engine::Current().Service<engine::AudioMixer>();
    source->PlayOneShot(halfSecond, 0.5f);
    // A one-shot by itself makes the source count as playing, even though its clip was never
    // started.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);  // the clip itself is not playing
    Frame(14);
    EXPECT_TRUE(source->isPlaying());
    Frame();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) source->PlayOneShot(halfSecond);
    // The three requests above the cap add no voices, and the extra 1 is the clip. The count is
    // right without a frame in between.
    EXPECT_EQ(mixer.voiceCount(), 1u + AudioSource::kMaxOneShots);
    // Stop ends the one-shots along with the clip.
    source->Stop();
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingFollowTheComponent) {
    auto* object = engine::GameObject::Create("Core");
    // Switched off before the component is added, so that the clip is in place by the time the
    // object wakes and starts it.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = twoSeconds;
    object->SetActive(true);  // playOnAwake
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(halfSecond);
    EXPECT_FALSE(source->isPlaying());
    // One warning for Play and one for PlayOneShot, both refused while the object is inactive.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not play a disabled audio source ('Core')."), 2);

    // Added without a clip (as the audio manager does before it sets one): silent, no warning.
    AudioSource* bare = MakeSource();
    EXPECT_FALSE(bare->isPlaying());
    // Still just the two lines from above, so adding the bare source logged nothing.
    EXPECT_EQ(log.Lines().size(), 2u);
    bare->Play();
    bare->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'Zombie' has no clip to play."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot was called without a clip"));

    engine::Object::Destroy(&bare->gameObject());
    // Destroy takes effect with the frame, so the count is checked after it.
    Frame();
    EXPECT_EQ(engine::Engine::Current().Service<engine::AudioMixer>().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, MasterVolumeIsKeptWithinRange) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    AudioListener::SetVolume(1.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(std::nanf(""));
    // NaN is neither below 0 nor above 1, so a plain clamp would let it through; it needs a check
    // of its own.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume 1.500000 is outside [0, 1]"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume NaN is not a volume"));
}

}  // namespace
