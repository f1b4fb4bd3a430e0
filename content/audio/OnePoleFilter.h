// The simplest smoothing filter: takes the edge off noise and buzzes (low pass), or keeps only
// the edge (high pass). Its state runs from sample to sample.
#pragma once

namespace content {

class OnePoleFilter {
public:
    // `cutoffHertz` at `sampleRate` samples per second.
    OnePoleFilter(float cutoffHertz, int sampleRate);

    float LowPass(float input);
    float HighPass(float input) { return input - LowPass(input); }

private:
    float coefficient_;
    float state_ = 0.0f;
};

}  // namespace content
