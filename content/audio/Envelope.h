// How loud a generated note is over its life: a rise, a fall towards a held level, and a fade to
// silence at its end, so that no note starts or stops with a click.
#pragma once

namespace content {

class Envelope {
public:
    // `attack`: seconds to full level; `decay`: time constant (seconds) of the fall from full to
    // `sustain` (0..1); `release`: seconds of the fade to silence that ends the note.
    constexpr Envelope(float attack, float decay, float sustain, float release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    // A struck sound: a quick rise, then dying away with the time constant `decay`.
    static constexpr Envelope Hit(float decay) { return Envelope(0.002f, decay, 0.0f, 0.004f); }
    // A held sound that keeps its level from start to end, for sounds that loop.
    static constexpr Envelope Held() { return Envelope(0.0f, 1.0f, 1.0f, 0.0f); }

    // The gain `seconds` into a note lasting `length` seconds; 0 outside the note.
    float At(double seconds, double length) const;

private:
    float attack_;
    float decay_;
    float sustain_;
    float release_;
};

}  // namespace content
