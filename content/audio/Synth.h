// A small synthesiser that writes one sound: notes (a waveform gliding between two pitches, with
// an optional wobble) and bursts of filtered noise, each shaped by an envelope, then whole-sound
// filters and a level. A looping sound wraps what runs past its end round to its start, so the
// loop point is as smooth as any other instant.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/Envelope.h"
#include "engine/audio/AudioClip.h"

namespace content {

struct SynthNote {
    float start;     // seconds into the sound
    float length;    // seconds
    float hertz;     // pitch at the start
    float endHertz;  // pitch at the end (the glide is even to the ear)
    engine::Waveform waveform;
    float amplitude;
    Envelope envelope;
    float wobbleHertz = 0.0f;  // vibrato rate
    float wobbleDepth = 0.0f;  // vibrato depth, as a fraction of the pitch
};

struct SynthNoise {
    float start;
    float length;
    float amplitude;
    Envelope envelope;
    float lowPassHertz = 0.0f;   // 0: no low pass
    float highPassHertz = 0.0f;  // 0: no high pass
};

class Synth {
public:
    static constexpr int kSampleRate = 48000;

    // Silence of `seconds`; `seed` feeds the noise bursts. A looping sound wraps round.
    Synth(float seconds, std::uint32_t seed, bool loops = false);

    void Add(const SynthNote& note);
    void Add(const SynthNoise& noise);
    // Filters the whole sound so far.
    void LowPass(float hertz);
    void HighPass(float hertz);
    // Scales the sound so its loudest sample is `peak` (silence stays silent).
    void SetPeak(float peak);

    const std::vector<float>& samples() const { return samples_; }
    std::shared_ptr<const engine::AudioClip> Build(std::string name) const;

private:
    void Mix(std::size_t frame, float value);
    template <class Filter>
    void FilterAll(Filter filter);
    std::size_t FrameAt(float seconds) const;

    std::vector<float> samples_;
    std::uint32_t seed_;
    bool loops_;
};

// The pitch of a piano key numbered as MIDI does (69 is the A at 440 Hz).
float NoteHertz(int midiNote);

}  // namespace content
