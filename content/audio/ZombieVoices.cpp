#include "content/audio/ZombieVoices.h"

#include <string>

#include "content/audio/Synth.h"

namespace content {

namespace {

using engine::Waveform;

struct Voice {
    const char* name;
    float seconds;
    float fromHertz;
    float toHertz;
    float wobbleHertz;  // how fast the throat shakes
    float throatHertz;  // the low pass that makes a buzz a voice
    std::uint32_t seed;
};

// A low buzz through a closed throat, with breath over it. Death cries fall, groans wander.
std::shared_ptr<const engine::AudioClip> Make(const Voice& voice) {
    Synth synth(voice.seconds, voice.seed);
    const Envelope shape(0.08f, voice.seconds * 0.5f, 0.3f, 0.15f);
    const float length = voice.seconds;
    synth.Add(SynthNote{0.0f, length, voice.fromHertz, voice.toHertz, Waveform::Sawtooth, 0.8f, shape,
                        voice.wobbleHertz, 0.06f});
    synth.Add(SynthNote{0.0f, length, voice.fromHertz * 1.5f, voice.toHertz * 1.5f, Waveform::Square, 0.2f, shape,
                        voice.wobbleHertz * 0.7f, 0.04f});
    synth.Add(SynthNoise{0.0f, length, 0.25f, shape, 500.0f});
    synth.LowPass(voice.throatHertz);
    synth.SetPeak(0.7f);
    return synth.Build(voice.name);
}

}  // namespace

std::vector<SoundRecipe> ZombieVoiceRecipes() {
    static constexpr Voice kVoices[] = {
        {"ZombieDeath1", 0.7f, 210.0f, 65.0f, 11.0f, 900.0f, 21},
        {"ZombieDeath2", 0.8f, 170.0f, 55.0f, 7.0f, 750.0f, 22},
        {"ZombieGroan1", 0.9f, 85.0f, 105.0f, 4.0f, 600.0f, 23},
        {"ZombieGroan2", 1.0f, 100.0f, 78.0f, 5.5f, 650.0f, 24},
        // The big zombie: lower, slower and darker, with the same lengths.
        {"BigZombieDeath1", 0.7f, 150.0f, 42.0f, 6.0f, 600.0f, 25},
        {"BigZombieDeath2", 0.8f, 125.0f, 38.0f, 4.5f, 520.0f, 26},
        {"BigZombieGroan1", 0.9f, 58.0f, 70.0f, 2.5f, 420.0f, 27},
        {"BigZombieGroan2", 1.0f, 66.0f, 52.0f, 3.5f, 450.0f, 28},
    };
    std::vector<SoundRecipe> recipes;
    for (const Voice& voice : kVoices) recipes.push_back({voice.name, [&voice] { return Make(voice); }});
    return recipes;
}

}  // namespace content
