// The game's generated sounds: each is there, audible, within range and of a sensible length;
// loops come back round without a click; the set is the same every time it is made.
#include "content/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/CaseName.h"

namespace {

using content::SoundBank;

// Checks the generated sounds sample by sample, with no engine or audio device set up here. Each
// row of kSounds gives a name, the allowed length and whether the sound loops; the parameterised
// tests fetch that clip from the shared bank and judge its level, its length and its ends. The
// remaining tests make the whole set afresh with MakeAll, to compare two runs with each other, the
// clips among themselves and their order with the bank's list of names. A sound added to the bank
// needs a row here too, or the count no longer matches.
struct SoundCase {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loops;
};

// Zombie voices keep their exact lengths: how often a zombie groans depends on them.
constexpr SoundCase kSounds[] = {
    {"MachineGunShot", 0.05f, 0.3f, false}, {"QuadGunShot", 0.05f, 0.3f, false},
    {"LaserHum", 0.5f, 3.0f, true},         {"RocketLaunch", 0.2f, 1.5f, false},
    {"RocketExplosion", 0.5f, 2.0f, false}, {"SlowPulse", 0.2f, 1.0f, false},
    {"ZombieDeath1", 0.7f, 0.7f, false},    {"ZombieDeath2", 0.8f, 0.8f, false},
    {"ZombieGroan1", 0.9f, 0.9f, false},    {"ZombieGroan2", 1.0f, 1.0f, false},
    {"BigZombieDeath1", 0.7f, 0.7f, false}, {"BigZombieDeath2", 0.8f, 0.8f, false},
    {"BigZombieGroan1", 0.9f, 0.9f, false}, {"BigZombieGroan2", 1.0f, 1.0f, false},
    {"CoreHit", 0.2f, 1.0f, false},         {"WaveStart", 0.5f, 3.0f, false},
    {"WaveFinish", 0.5f, 3.0f, false},      {"BuyItem", 0.1f, 1.0f, false},
    {"PurchaseRefused", 0.1f, 1.0f, false}, {"ButtonClick", 0.01f, 0.2f, false},
    {"MainMusic", 3.0f, 12.0f, true},       {"Level1", 3.0f, 12.0f, true},
};

class SoundBankSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundBankSoundTest, IsAudibleWithinRangeAndOfItsLength) {
    const SoundCase& c = GetParam();
    const auto clip = SoundBank::Instance().Clip(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, SoundBank::Instance().Clip(c.name)) << "made once, then shared";
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), 1);
    // Clamping leaves a length within the limits unchanged, so the difference is 0; outside, it is
    // the distance to the nearer limit. A 0.35 s shot against 0.05 to 0.3 s is 0.05 off and fails.
    // The tolerance lets exact lengths, with equal limits, pass despite rounding.
    EXPECT_NEAR(clip->length(), std::clamp(clip->length(), c.minSeconds, c.maxSeconds), 1e-4f);
    float peak = 0.0f;
    for (float sample : clip->data()) {
        // Must come before the maximum: std::max(peak, NaN) returns peak, so a NaN sample would
        // otherwise go unnoticed.
        ASSERT_TRUE(std::isfinite(sample));
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.2f) << "too quiet to hear";
    EXPECT_LE(peak, 1.0f);
}

// A one-shot fades in from and out to silence; a loop's end leads into its start no more
// abruptly than its own samples follow one another.
TEST_P(SoundBankSoundTest, HasNoClickAtItsEnds) {
    const SoundCase& c = GetParam();
    const auto clip = SoundBank::Instance().Clip(c.name);
    ASSERT_TRUE(clip);
    const std::vector<float>& data = clip->data();
    ASSERT_GT(data.size(), 2u);
    if (!c.loops) {
        EXPECT_LT(std::fabs(data.front()), 0.02f);
        EXPECT_LT(std::fabs(data.back()), 0.02f);
        return;
    }
    // The largest step between neighbouring samples is the sound's own measure of abruptness. If
    // it is 0.05, a jump of 0.04 from the end to the start passes and one of 0.06 fails.
    float steepest = 0.0f;
    for (std::size_t i = 1; i < data.size(); ++i) steepest = std::max(steepest, std::fabs(data[i] - data[i - 1]));
    EXPECT_LE(std::fabs(data.front() - data.back()), steepest) << "the loop point clicks";
    // A fixed limit as well, because a sound with one steep step of its own would allow an equally
    // steep jump at the loop point.
    EXPECT_LT(std::fabs(data.front() - data.back()), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundBankSoundTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST(SoundBankTest, MakesTheSameSoundsEveryTime) {
    const auto first = SoundBank::MakeAll();
    const auto second = SoundBank::MakeAll();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->name(), second[i]->name());
        // Samples are compared exactly, without tolerance, so any noise in a sound has to come out
        // the same on each run.
        EXPECT_EQ(first[i]->data(), second[i]->data()) << first[i]->name();
    }
}

TEST(SoundBankTest, EverySoundHasItsOwnNameAndItsOwnSamples) {
    const auto clips = SoundBank::MakeAll();
    const auto names = SoundBank::Instance().names();
    ASSERT_EQ(clips.size(), std::size(kSounds));
    ASSERT_EQ(names.size(), clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Clips and names must run in the same order, since they are matched by index.
        EXPECT_EQ(clips[i]->name(), names[i]) << "the sound made is not the one asked for";
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->name(), clips[j]->name());
            // Catches two names that were given the same recipe: vectors are equal only if length
            // and every sample agree.
            EXPECT_NE(clips[i]->data(), clips[j]->data()) << clips[i]->name() << " and " << clips[j]->name();
        }
    }
}

TEST(SoundBankTest, AnUnknownSoundIsNamedInAnError) {
    engine::MemoryLogSink log;
    // An unknown name gives an empty clip, and the error is the last line logged.
    EXPECT_FALSE(SoundBank::Instance().Clip("Kazoo"));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines().back().message.find("Kazoo"), std::string::npos);
}

}  // namespace
