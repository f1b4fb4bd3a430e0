#include "content/audio/WeaponSounds.h"

#include "content/audio/Synth.h"

namespace content {

namespace {

using engine::Waveform;

// A dry crack with a low thump behind it.
std::shared_ptr<const engine::AudioClip> MachineGunShot() {
    Synth synth(0.12f, 11);
    synth.Add(SynthNoise{0.0f, 0.12f, 1.0f, Envelope::Hit(0.018f), 3200.0f});
    synth.Add(SynthNote{0.0f, 0.1f, 150.0f, 55.0f, Waveform::Sine, 0.9f, Envelope::Hit(0.03f)});
    synth.SetPeak(0.8f);
    return synth.Build("MachineGunShot");
}

// Shorter and brighter than the machine gun, with a metallic tick.
std::shared_ptr<const engine::AudioClip> QuadGunShot() {
    Synth synth(0.09f, 12);
    synth.Add(SynthNoise{0.0f, 0.09f, 1.0f, Envelope::Hit(0.011f), 0.0f, 1400.0f});
    synth.Add(SynthNote{0.0f, 0.06f, 900.0f, 420.0f, Waveform::Square, 0.25f, Envelope::Hit(0.012f)});
    synth.Add(SynthNote{0.0f, 0.08f, 210.0f, 90.0f, Waveform::Sine, 0.6f, Envelope::Hit(0.02f)});
    synth.SetPeak(0.75f);
    return synth.Build("QuadGunShot");
}

// A buzzing drone that throbs six times a second (two tones 6 Hz apart beat). Every part fits a
// whole number of cycles into the second the loop lasts, so the loop is seamless; the second tone
// has no edge of its own, so no two edges meet at the loop point.
std::shared_ptr<const engine::AudioClip> LaserHum() {
    Synth synth(1.0f, 13, true);
    synth.Add(SynthNote{0.0f, 1.0f, 110.0f, 110.0f, Waveform::Sawtooth, 0.5f, Envelope::Held()});
    synth.Add(SynthNote{0.0f, 1.0f, 221.0f, 221.0f, Waveform::Sine, 0.35f, Envelope::Held()});
    synth.Add(SynthNote{0.0f, 1.0f, 116.0f, 116.0f, Waveform::Triangle, 0.5f, Envelope::Held()});
    synth.LowPass(1800.0f);
    synth.SetPeak(0.6f);
    return synth.Build("LaserHum");
}

// A hiss that swells and a rising whine.
std::shared_ptr<const engine::AudioClip> RocketLaunch() {
    Synth synth(0.6f, 14);
    synth.Add(SynthNoise{0.0f, 0.6f, 1.0f, Envelope(0.06f, 0.2f, 0.0f, 0.05f), 1600.0f, 120.0f});
    synth.Add(SynthNote{0.0f, 0.55f, 180.0f, 560.0f, Waveform::Sawtooth, 0.25f, Envelope(0.05f, 0.25f, 0.0f, 0.05f)});
    synth.LowPass(4000.0f);
    synth.SetPeak(0.8f);
    return synth.Build("RocketLaunch");
}

// A deep boom with a rumble and a crackle dying away.
std::shared_ptr<const engine::AudioClip> RocketExplosion() {
    Synth synth(1.2f, 15);
    synth.Add(SynthNote{0.0f, 0.9f, 95.0f, 32.0f, Waveform::Sine, 1.0f, Envelope::Hit(0.22f)});
    synth.Add(SynthNoise{0.0f, 1.2f, 1.0f, Envelope::Hit(0.3f), 700.0f});
    synth.Add(SynthNoise{0.0f, 0.4f, 0.35f, Envelope::Hit(0.06f), 0.0f, 2500.0f});
    synth.SetPeak(0.9f);
    return synth.Build("RocketExplosion");
}

// A soft falling chime with a shimmer: the cold wave of the slow turret.
std::shared_ptr<const engine::AudioClip> SlowPulse() {
    Synth synth(0.5f, 16);
    const Envelope swell(0.02f, 0.15f, 0.0f, 0.05f);
    synth.Add(SynthNote{0.0f, 0.5f, 520.0f, 260.0f, Waveform::Sine, 0.7f, swell, 9.0f, 0.02f});
    synth.Add(SynthNote{0.0f, 0.5f, 780.0f, 390.0f, Waveform::Triangle, 0.3f, swell});
    synth.SetPeak(0.6f);
    return synth.Build("SlowPulse");
}

}  // namespace

std::vector<SoundRecipe> WeaponSoundRecipes() {
    return {{"MachineGunShot", MachineGunShot}, {"QuadGunShot", QuadGunShot},         {"LaserHum", LaserHum},
            {"RocketLaunch", RocketLaunch},     {"RocketExplosion", RocketExplosion}, {"SlowPulse", SlowPulse}};
}

}  // namespace content
