/*
 * Describes six short signals as recipes. Each cue function sums notes and noise into its own
 * Synth, filters the mix where it needs it, scales it and builds a clip. The order counts: a
 * filter acts on what has been added so far and changes its level, so SetPeak comes last before
 * Build. GameCueRecipes only pairs names with functions; the synthesis runs when a recipe's make
 * is called.
 */
#include "content/audio/GameCues.h"

#include <initializer_list>

#include "content/audio/Synth.h"

namespace content {

namespace {

using engine::Waveform;

// A heavy thud on the shelter's wall with a ringing clang.
std::shared_ptr<const engine::AudioClip> CoreHit() {
    // The second argument seeds the noise bursts; being fixed, it makes the same clang every time.
    Synth synth(0.45f, 31);
    synth.Add(SynthNote{0.0f, 0.4f, 120.0f, 48.0f, Waveform::Sine, 1.0f, Envelope::Hit(0.09f)});
    synth.Add(SynthNoise{0.0f, 0.3f, 0.6f, Envelope::Hit(0.05f), 1500.0f});
    synth.Add(SynthNote{0.0f, 0.45f, 330.0f, 320.0f, Waveform::Square, 0.12f, Envelope::Hit(0.1f)});
    synth.LowPass(5000.0f);
    synth.SetPeak(0.85f);
    return synth.Build("CoreHit");
}

// Brass-like notes, one after the other, each `step` seconds apart.
void Fanfare(Synth& synth, std::initializer_list<int> notes, float step, float held) {
    // The notes overlap when `held` is longer than `step`: with 0.14 and 0.3, they sound over 0 to
    // 0.3, 0.14 to 0.44 and 0.28 to 0.58 seconds.
    float start = 0.0f;
    for (int note : notes) {
        const float hertz = NoteHertz(note);
        synth.Add(SynthNote{start, held, hertz, hertz, Waveform::Sawtooth, 0.4f, Envelope(0.02f, 0.2f, 0.6f, 0.12f),
                            5.0f, 0.004f});
        // Half the pitch is an octave lower, which puts a plain sine under each buzzing note.
        synth.Add(SynthNote{start, held, hertz * 0.5f, hertz * 0.5f, Waveform::Sine, 0.4f,
                            Envelope(0.02f, 0.3f, 0.5f, 0.12f)});
        start += step;
    }
}

// A call to arms: a rising horn.
std::shared_ptr<const engine::AudioClip> WaveStart() {
    Synth synth(1.2f, 32);
    Fanfare(synth, {60, 64, 67}, 0.14f, 0.3f);
    const float top = NoteHertz(72);
    // Starts where a fourth fanfare note would, at 3 * 0.14 = 0.42 seconds, and its 0.78 seconds
    // fill the sound to 1.2. A changed step or note count needs this start changed too.
    synth.Add(
        SynthNote{0.42f, 0.78f, top, top, Waveform::Sawtooth, 0.45f, Envelope(0.03f, 0.3f, 0.5f, 0.3f), 5.5f, 0.006f});
    synth.Add(SynthNoise{0.42f, 0.3f, 0.15f, Envelope::Hit(0.08f), 2500.0f});  // a cymbal touch
    synth.LowPass(3500.0f);
    synth.SetPeak(0.7f);
    return synth.Build("WaveStart");
}

// Relief: a falling line that settles on a held major chord.
std::shared_ptr<const engine::AudioClip> WaveFinish() {
    Synth synth(1.5f, 33);
    Fanfare(synth, {79, 76, 72}, 0.16f, 0.3f);
    // The chord enters one step after the last falling note, at 3 * 0.16 = 0.48 seconds, and ends
    // with the sound at 1.5.
    for (int note : {60, 64, 67, 72}) {
        const float hertz = NoteHertz(note);
        synth.Add(SynthNote{0.48f, 1.02f, hertz, hertz, Waveform::Triangle, 0.3f, Envelope(0.04f, 0.5f, 0.4f, 0.4f)});
    }
    synth.LowPass(3000.0f);
    synth.SetPeak(0.7f);
    return synth.Build("WaveFinish");
}

// Two bright coin notes.
std::shared_ptr<const engine::AudioClip> BuyItem() {
    Synth synth(0.4f, 34);
    synth.Add(SynthNote{0.0f, 0.1f, NoteHertz(83), NoteHertz(83), Waveform::Square, 0.3f, Envelope::Hit(0.04f)});
    synth.Add(SynthNote{0.07f, 0.33f, NoteHertz(88), NoteHertz(88), Waveform::Square, 0.3f, Envelope::Hit(0.1f)});
    // Key 100 is twelve keys above 88, so this sine doubles the second coin note an octave higher.
    synth.Add(SynthNote{0.07f, 0.33f, NoteHertz(100), NoteHertz(100), Waveform::Sine, 0.2f, Envelope::Hit(0.06f)});
    synth.LowPass(6000.0f);
    synth.SetPeak(0.6f);
    return synth.Build("BuyItem");
}

// Two low buzzes: not enough money, or no room on this pad.
std::shared_ptr<const engine::AudioClip> PurchaseRefused() {
    Synth synth(0.32f, 35);
    // Each buzz lasts 0.14 seconds, leaving a gap of 0.02 before the second starts; that gap keeps
    // them heard as two.
    for (float start : {0.0f, 0.16f})
        synth.Add(SynthNote{start, 0.14f, 155.0f, 145.0f, Waveform::Square, 0.5f, Envelope(0.005f, 0.1f, 0.6f, 0.03f)});
    synth.LowPass(1400.0f);
    synth.SetPeak(0.55f);
    return synth.Build("PurchaseRefused");
}

// A short, soft tick.
std::shared_ptr<const engine::AudioClip> ButtonClick() {
    Synth synth(0.05f, 36);
    synth.Add(SynthNote{0.0f, 0.04f, 1900.0f, 1200.0f, Waveform::Sine, 0.8f, Envelope::Hit(0.007f)});
    synth.Add(SynthNoise{0.0f, 0.02f, 0.3f, Envelope::Hit(0.003f), 6000.0f});
    synth.SetPeak(0.5f);
    return synth.Build("ButtonClick");
}

}  // namespace

std::vector<SoundRecipe> GameCueRecipes() {
    // SoundBank::Clip finds a sound by these exact names.
    return {{"CoreHit", CoreHit},
            {"WaveStart", WaveStart},
            {"WaveFinish", WaveFinish},
            {"BuyItem", BuyItem},
            {"PurchaseRefused", PurchaseRefused},
            {"ButtonClick", ButtonClick}};
}

}  // namespace content
