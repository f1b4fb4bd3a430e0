/*
 * Sums notes and noise bursts into one mono buffer, then filters and scales that buffer in place.
 * Both Add overloads turn seconds into frames, ask the envelope for a gain at each sample and pass
 * the product to Mix, which wraps or drops what runs past the end. Sums are not clamped, so the
 * buffer can exceed 1 until SetPeak scales it. A filter call affects just what was added before
 * it.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "content/audio/NoiseSource.h"
#include "content/audio/OnePoleFilter.h"

namespace content {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float Wave(engine::Waveform waveform, double phase) {  // phase in cycles, within [0, 1)
    switch (waveform) {
        case engine::Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case engine::Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case engine::Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case engine::Waveform::Sawtooth:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

}  // namespace

float NoteHertz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

Synth::Synth(float seconds, std::uint32_t seed, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate))),
      seed_(seed),
      loops_(loops) {}

std::size_t Synth::FrameAt(float seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate));
}

void Synth::Mix(std::size_t frame, float value) {
    // An empty buffer would make the modulo below divide by zero.
    if (samples_.empty()) return;
    // In a loop of 48000 frames, frame 48100 lands on 100; without looping it is dropped.
    if (loops_) frame %= samples_.size();
    if (frame < samples_.size()) samples_[frame] += value;
}

void Synth::Add(const SynthNote& note) {
    const std::size_t first = FrameAt(note.start);
    const std::size_t count = FrameAt(note.length);
    // An even glide to the ear: the pitch is multiplied by the same ratio every sample.
    const double glide =
        count > 1 ? std::pow(static_cast<double>(note.endHertz) / note.hertz, 1.0 / static_cast<double>(count - 1))
                  : 1.0;
    // Reaches endHertz on the last sample: a glide from 120 to 48 Hz over 0.4 seconds has 19200
    // samples and so 19199 steps. The starting pitch must not be zero, as the ratio divides by it.
    double hertz = note.hertz;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double seconds = static_cast<double>(i) / kSampleRate;
        const float gain = note.envelope.At(seconds, note.length);
        Mix(first + i, note.amplitude * gain * Wave(note.waveform, phase));
        const double wobble = 1.0 + note.wobbleDepth * std::sin(kTwoPi * note.wobbleHertz * seconds);
        // The phase is accumulated, not computed from the time, so a changing pitch bends the wave
        // without a jump.
        phase += hertz * wobble / kSampleRate;
        phase -= std::floor(phase);
        hertz *= glide;
    }
}

void Synth::Add(const SynthNoise& noise) {
    NoiseSource source(seed_);
    // Only noise advances the seed, so reordering the bursts changes how they sound, while adding
    // notes between them does not.
    seed_ = seed_ * 1664525u + 1013904223u;  // the next burst sounds different
    OnePoleFilter low(noise.lowPassHertz, kSampleRate);
    OnePoleFilter high(noise.highPassHertz, kSampleRate);
    const std::size_t first = FrameAt(noise.start);
    const std::size_t count = FrameAt(noise.length);
    for (std::size_t i = 0; i < count; ++i) {
        float value = source.Next();
        // With both cutoffs set, the filters run in series and leave the band between them. A
        // cutoff of 0 skips its filter, though the object is still constructed.
        if (noise.lowPassHertz > 0.0f) value = low.LowPass(value);
        if (noise.highPassHertz > 0.0f) value = high.HighPass(value);
        const float gain = noise.envelope.At(static_cast<double>(i) / kSampleRate, noise.length);
        Mix(first + i, noise.amplitude * gain * value);
    }
}

template <class Filter>
void Synth::FilterAll(Filter filter) {
    // A loop is filtered twice round: the first pass leaves the filter as the sound's end leaves
    // it, so the second pass starts where the loop comes back from.
    if (loops_)
        for (float sample : samples_) filter(sample);
    // The lambdas hold their filter by reference, so its state carries over from the loop's first
    // pass into this one.
    for (float& sample : samples_) sample = filter(sample);
}

void Synth::LowPass(float hertz) {
    OnePoleFilter filter(hertz, kSampleRate);
    FilterAll([&filter](float sample) { return filter.LowPass(sample); });
}

void Synth::HighPass(float hertz) {
    OnePoleFilter filter(hertz, kSampleRate);
    FilterAll([&filter](float sample) { return filter.HighPass(sample); });
}

void Synth::SetPeak(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::fabs(sample));
    // Silence has no peak to scale from, and dividing by it would fill the buffer with invalid
    // numbers.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& sample : samples_) sample *= scale;
}

std::shared_ptr<const engine::AudioClip> Synth::Build(std::string name) const {
    return engine::AudioClip::Create(std::move(name), samples_, 1, kSampleRate);
}

}  // namespace content
