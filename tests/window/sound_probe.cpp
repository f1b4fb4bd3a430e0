// Measures what the game sent to its sound device, for the test that listens to a windowed run:
// SDL's disk audio driver writes the device's samples to a file, 32-bit float stereo at 48 kHz.
//   core-defense-sound-probe FILE
// prints "seconds S", "peak P", then "second N rms R" for each whole second; status 1 when the
// file cannot be read or holds no whole stereo frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kChannels = 2;
constexpr int kSampleRate = 48000;

std::vector<float> ReadSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: core-defense-sound-probe FILE\n");
        return 2;
    }
    const std::vector<float> samples = ReadSamples(argv[1]);
    const std::size_t frames = samples.size() / kChannels;
    if (frames == 0) {
        std::fprintf(stderr, "sound-probe: %s holds no sound\n", argv[1]);
        return 1;
    }
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::isfinite(sample) ? std::fabs(sample) : 0.0f);
    std::printf("seconds %.3f\npeak %.6f\n", static_cast<double>(frames) / kSampleRate, static_cast<double>(peak));
    const std::size_t perSecond = static_cast<std::size_t>(kSampleRate) * kChannels;
    for (std::size_t second = 0; (second + 1) * perSecond <= samples.size(); ++second) {
        double sum = 0.0;
        for (std::size_t i = second * perSecond; i < (second + 1) * perSecond; ++i)
            sum += std::isfinite(samples[i]) ? static_cast<double>(samples[i]) * samples[i] : 0.0;
        std::printf("second %zu rms %.6f\n", second, std::sqrt(sum / static_cast<double>(perSecond)));
    }
    return 0;
}
