#include "content/audio/Tunes.h"

#include <vector>

#include "content/audio/Synth.h"

namespace content {

namespace {

using engine::Waveform;

struct TuneNote {
    float beat;   // when it starts
    float beats;  // how long it lasts
    int note;     // MIDI key number
};

struct Instrument {
    Waveform waveform;
    float amplitude;
    Envelope envelope;
    float wobbleHertz = 0.0f;
    float wobbleDepth = 0.0f;
};

// Plays one part. The loop wraps any tail past its end round to its start.
void Play(Synth& synth, const std::vector<TuneNote>& part, float beatSeconds, const Instrument& instrument) {
    for (const TuneNote& note : part) {
        const float hertz = NoteHertz(note.note);
        synth.Add(SynthNote{note.beat * beatSeconds, note.beats * beatSeconds, hertz, hertz, instrument.waveform,
                            instrument.amplitude, instrument.envelope, instrument.wobbleHertz, instrument.wobbleDepth});
    }
}

// Each chord's keys, all starting together.
std::vector<TuneNote> Chords(const std::vector<std::vector<int>>& chords, float beatsEach) {
    std::vector<TuneNote> part;
    for (std::size_t i = 0; i < chords.size(); ++i)
        for (int key : chords[i]) part.push_back({static_cast<float>(i) * beatsEach, beatsEach, key});
    return part;
}

// Calm, in A minor: a soft pad, a round bass and a singing line over two bars.
std::shared_ptr<const engine::AudioClip> MainMusic() {
    constexpr float kBeat = 0.625f;  // 96 beats a minute
    Synth synth(8.0f * kBeat, 41, true);
    Play(synth, Chords({{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}, 2.0f), kBeat,
         {Waveform::Triangle, 0.16f, Envelope(0.25f, 0.8f, 0.6f, 0.3f)});
    Play(synth, {{0, 2, 45}, {2, 2, 41}, {4, 2, 48}, {6, 2, 43}}, kBeat,
         {Waveform::Sine, 0.5f, Envelope(0.02f, 0.6f, 0.5f, 0.1f)});
    Play(synth,
         {{0, 1, 76},
          {1, 0.5f, 74},
          {1.5f, 0.5f, 72},
          {2, 1.5f, 72},
          {3.5f, 0.5f, 69},
          {4, 1, 67},
          {5, 1, 72},
          {6, 1.5f, 71},
          {7.5f, 0.5f, 69}},
         kBeat, {Waveform::Sine, 0.3f, Envelope(0.03f, 0.4f, 0.6f, 0.08f), 5.0f, 0.005f});
    synth.LowPass(5000.0f);
    synth.SetPeak(0.5f);
    return synth.Build("MainMusic");
}

// The beat of the level's tune: a kick on every beat, a snare on two and four, hats between.
void Drums(Synth& synth, int beats, float beatSeconds) {
    for (int beat = 0; beat < beats; ++beat) {
        const float at = static_cast<float>(beat) * beatSeconds;
        synth.Add(SynthNote{at, 0.2f, 130.0f, 45.0f, Waveform::Sine, 0.8f, Envelope::Hit(0.06f)});
        if (beat % 2 == 1) synth.Add(SynthNoise{at, 0.2f, 0.35f, Envelope::Hit(0.05f), 5000.0f, 700.0f});
        synth.Add(SynthNoise{at + 0.5f * beatSeconds, 0.06f, 0.12f, Envelope::Hit(0.015f), 0.0f, 6000.0f});
    }
}

// Tense and driving, in E minor: eighth-note bass, a square lead and drums over four bars.
std::shared_ptr<const engine::AudioClip> Level1() {
    constexpr float kBeat = 0.46875f;  // 128 beats a minute
    constexpr int kBeats = 16;
    Synth synth(static_cast<float>(kBeats) * kBeat, 42, true);
    std::vector<TuneNote> bass;
    const int roots[] = {40, 36, 43, 38};
    for (int eighth = 0; eighth < 2 * kBeats; ++eighth)
        bass.push_back({0.5f * static_cast<float>(eighth), 0.45f, roots[eighth / 8] + (eighth % 4 == 3 ? 12 : 0)});
    Play(synth, bass, kBeat, {Waveform::Sawtooth, 0.3f, Envelope(0.005f, 0.12f, 0.3f, 0.03f)});
    Play(synth,
         {{0, 0.5f, 64},
          {0.5f, 0.5f, 67},
          {1, 1, 71},
          {2, 0.5f, 69},
          {2.5f, 0.5f, 67},
          {3, 1, 66},
          {4, 1, 64},
          {5, 0.5f, 67},
          {5.5f, 0.5f, 64},
          {6, 2, 60},
          {8, 0.5f, 67},
          {8.5f, 0.5f, 71},
          {9, 1, 74},
          {10, 1, 72},
          {11, 1, 71},
          {12, 1, 69},
          {13, 1, 66},
          {14, 2, 64}},
         kBeat, {Waveform::Square, 0.13f, Envelope(0.01f, 0.3f, 0.5f, 0.06f), 6.0f, 0.004f});
    Drums(synth, kBeats, kBeat);
    synth.LowPass(6000.0f);
    synth.SetPeak(0.55f);
    return synth.Build("Level1");
}

}  // namespace

std::vector<SoundRecipe> TuneRecipes() { return {{"MainMusic", MainMusic}, {"Level1", Level1}}; }

}  // namespace content
