// The synthesiser's loops: what runs past the end comes back at the start, and a filtered loop
// comes back round without a step.
#include "content/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::Envelope;
using content::Synth;
using content::SynthNote;

constexpr int kRate = Synth::kSampleRate;

// A steady tone from 0.75 s to 1.25 s of a one-second sound.
Synth ToneOverTheEnd(bool loops) {
    Synth synth(1.0f, 1, loops);
    synth.Add(SynthNote{0.75f, 0.5f, 100.0f, 100.0f, engine::Waveform::Square, 0.5f, Envelope::Held()});
    return synth;
}

TEST(SynthTest, ALoopWrapsWhatRunsPastItsEndToItsStart) {
    EXPECT_NE(ToneOverTheEnd(true).samples()[kRate / 8], 0.0f);
    EXPECT_EQ(ToneOverTheEnd(false).samples()[kRate / 8], 0.0f);
}

// A slow filter over a loop of one steady level: without going round once first, the filter
// would start from silence and climb, and the loop would step from full back to nothing.
TEST(SynthTest, AFilteredLoopStartsWhereItsEndLeavesOff) {
    Synth synth(0.5f, 1, true);
    synth.Add(SynthNote{0.0f, 0.5f, 50.0f, 50.0f, engine::Waveform::Square, 0.5f, Envelope::Held()});
    synth.LowPass(20.0f);
    const auto& samples = synth.samples();
    EXPECT_NEAR(samples.front(), samples.back(), 0.01f);
}

}  // namespace
