// Making sounds: from samples, generated tones, sweeps and noise, and WAV files.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

// Builds clips from generated waves, from raw samples and from WAV bytes, and writes them back out
// as 16-bit WAV. The generators first settle the sample rate, then limit their other arguments
// against it, fill a mono buffer and pass it to Create. Loading goes from LoadWav, which reads the
// whole file, to FromWavBytes, which walks the chunks and decodes to floats before it also calls
// Create. Create is thus the common gate where channel count, rate, whole frames and finite
// samples are enforced. Bad generator arguments are replaced with a warning, while a bad WAV gives
// a null clip.
constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeSeconds = 0.005f;
constexpr std::size_t kMaxWavBytes = std::size_t{512} << 20;

// Clamps a generator argument into [lo, hi], warning when it was outside.
float Limited(const std::string& clip, const char* what, float value, float lo, float hi) {
    // NaN fails both comparisons and so reaches the code below, where it becomes the lower bound;
    // clamping it would leave it NaN. Infinities clamp to the nearer bound.
    if (value >= lo && value <= hi) return value;
    const float limited = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    Log::Warning("AudioClip '" + clip + "': " + what + " " + std::to_string(value) + " is outside [" +
                 std::to_string(lo) + ", " + std::to_string(hi) + "]; " + std::to_string(limited) + " is used.");
    return limited;
}

// Generators call this before anything else, because their shortest length and highest pitch are
// worked out from the rate.
int FrequencyOrDefault(const std::string& clip, int frequency) {
    if (frequency >= AudioClip::kMinFrequency && frequency <= AudioClip::kMaxFrequency) return frequency;
    Log::Warning("AudioClip '" + clip + "': sample rate " + std::to_string(frequency) + " is out of range; 44100 is used.");
    return 44100;
}

// Rounds to the nearest frame, so the shortest length the generators allow, one divided by the
// rate, still gives one frame and not zero.
std::size_t FrameCount(float seconds, int frequency) {
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * frequency));
}

// Linear fade over the first and last few milliseconds.
void FadeEnds(std::vector<float>& samples, int frequency) {
    // At 48000 Hz each ramp is 240 frames. Half the length is the cap, so the two ramps never
    // overlap in a short sound. A single sample gives a fade of 0, and the loop with its division
    // is skipped.
    const std::size_t fade = std::min(FrameCount(kFadeSeconds, frequency), samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        // The gain starts at 0, so the outermost samples become silent and the sound begins and
        // ends without a jump that would be heard as a click. Indexing by single samples suits the
        // mono buffers passed in.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

float WaveAt(Waveform waveform, double phase) {  // phase in cycles
    // Keeps only the fraction of the cycle: a phase of 2.75 is treated as 0.75.
    const double f = phase - std::floor(phase);
    switch (waveform) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * f));
        case Waveform::Square: return f < 0.5 ? 1.0f : -1.0f;
        // Starts at -1, reaches 1 at half a cycle and returns: 0.75 gives 0.
        case Waveform::Triangle: return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
        case Waveform::Sawtooth: return static_cast<float>(2.0 * f - 1.0);
    }
    return 0.0f;
}

// ---- WAV reading -------------------------------------------------------------------------

struct Reader {
    // The bytes are borrowed and must outlive the reader. None of the methods checks a range, so
    // callers must first make sure that the bytes from the offset on exist.
    const std::uint8_t* bytes;
    std::size_t size;

    std::uint32_t U32(std::size_t at) const {
        // Little-endian, whatever the machine's own order. The top byte is widened to unsigned
        // first, because shifting it as an int could reach the sign bit.
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
    }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); }
    bool Tag(std::size_t at, const char* tag) const { return std::memcmp(bytes + at, tag, 4) == 0; }
};

struct WavFormat {
    int encoding = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// The offset is that of the chunk's body, and the length is what is really present of it. On
// failure the error receives the end of a sentence that FromWavBytes completes and logs.
std::optional<WavFormat> ParseFormat(const Reader& r, std::size_t at, std::size_t length, std::string& error) {
    if (length < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    // The stored byte rate and frame size are skipped; the frame size is worked out later from the
    // bits and channels. A rate too large for an int turns negative and fails the range test
    // below.
    WavFormat format{r.U16(at), r.U16(at + 2), static_cast<int>(r.U32(at + 4)), r.U16(at + 14)};
    // Extensible files carry the real encoding in the first two bytes of their sub-format id.
    if (format.encoding == kExtensible) format.encoding = length >= 26 ? r.U16(at + 24) : 0;
    const bool integer = format.encoding == kPcm &&
                         (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.encoding == kFloat && format.bits == 32;
    if (!integer && !floating) {
        error = "its encoding (" + std::to_string(format.encoding) + ", " + std::to_string(format.bits) +
                " bits) is not supported; use integer PCM or 32-bit float";
    } else if (format.channels < 1 || format.channels > AudioClip::kMaxChannels) {
        error = "it has " + std::to_string(format.channels) + " channels";
    } else if (format.frequency < AudioClip::kMinFrequency || format.frequency > AudioClip::kMaxFrequency) {
        error = "its sample rate " + std::to_string(format.frequency) + " is out of range";
    } else {
        return format;
    }
    return std::nullopt;
}

// Reads bits / 8 bytes and scales integers so that the most negative value is exactly -1. The
// format must have passed ParseFormat, since the default case takes any other width for 32 bits.
float DecodeSample(const std::uint8_t* p, const WavFormat& format) {
    switch (format.bits) {
        // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign of the 24-bit value by hand: 0xFFFFFF becomes -1 and 0x800000
            // becomes -8388608.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            const std::uint32_t bits = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
            if (format.encoding == kFloat) {
                float f;
                // Copies the bit pattern; a cast would convert the number instead. The result may
                // be NaN or infinite, which Create sets to 0.
                std::memcpy(&f, &bits, sizeof f);
                return f;
            }
            // Divided as a double, so that the 32-bit value is rounded only once, on the way to
            // float.
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(bits)) / 2147483648.0);
        }
    }
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first: 44100, which is 0xAC44, is written as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    // This must come before the division by channels below, where 0 would be fatal. The caller
    // gets an empty mono clip here, not null.
    if (channels < 1 || channels > kMaxChannels || frequency < kMinFrequency || frequency > kMaxFrequency) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
                   " Hz is not a playable format; the clip is left empty.");
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, 1, 44100));
    }
    // Seven samples in two channels keep six; a partial frame would break the interleaved indexing
    // in Sample.
    const std::size_t whole = interleaved.size() - interleaved.size() % static_cast<std::size_t>(channels);
    if (whole != interleaved.size()) {
        Log::Warning("AudioClip '" + name + "': " + std::to_string(interleaved.size()) +
                     " samples do not fill whole frames of " + std::to_string(channels) +
                     " channels; the last partial frame is dropped.");
        interleaved.resize(whole);
    }
    std::size_t replaced = 0;
    for (float& sample : interleaved) {
        if (!std::isfinite(sample)) {
            sample = 0.0f;
            ++replaced;
        }
    }
    if (replaced > 0)
        Log::Warning("AudioClip '" + name + "': " + std::to_string(replaced) + " non-finite samples were set to 0.");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds, float amplitude,
                                           Waveform waveform, int frequency) {
    frequency = FrequencyOrDefault(name, frequency);
    seconds = Limited(name, "length", seconds, 1.0f / static_cast<float>(frequency), kMaxGeneratedSeconds);
    amplitude = Limited(name, "amplitude", amplitude, 0.0f, 1.0f);
    // Half the sample rate is the highest pitch the samples can represent; anything above would be
    // heard as a different, lower one.
    hertz = Limited(name, "tone frequency", hertz, 1.0f, 0.5f * static_cast<float>(frequency));
    std::vector<float> samples(FrameCount(seconds, frequency));
    // The phase is computed afresh from the index, so rounding errors do not add up over a long
    // tone. At 441 Hz and 44100 samples per second, sample 25 is a quarter cycle in.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * WaveAt(waveform, static_cast<double>(hertz) * static_cast<double>(i) / frequency);
    FadeEnds(samples, frequency);
    return Create(std::move(name), std::move(samples), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Sweep(std::string name, float startHertz, float endHertz, float seconds,
                                            float amplitude, int frequency) {
    frequency = FrequencyOrDefault(name, frequency);
    seconds = Limited(name, "length", seconds, 1.0f / static_cast<float>(frequency), kMaxGeneratedSeconds);
    amplitude = Limited(name, "amplitude", amplitude, 0.0f, 1.0f);
    const float nyquist = 0.5f * static_cast<float>(frequency);
    startHertz = Limited(name, "start frequency", startHertz, 1.0f, nyquist);
    endHertz = Limited(name, "end frequency", endHertz, 1.0f, nyquist);
    std::vector<float> samples(FrameCount(seconds, frequency));
    // The start is at least 1 Hz by now, so this cannot divide by zero.
    const double ratio = static_cast<double>(endHertz) / startHertz;
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(samples.size());
        samples[i] = amplitude * static_cast<float>(std::sin(kTwoPi * phase));
        // The pitch moves by equal ratios in equal times: from 200 to 800 Hz it passes 400 Hz
        // halfway. The phase is summed step by step because the pitch changes; multiplying the
        // current pitch by the time would give the wrong pitch along the way.
        phase += startHertz * std::pow(ratio, progress) / frequency;
    }
    FadeEnds(samples, frequency);
    return Create(std::move(name), std::move(samples), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::NoiseBurst(std::string name, float seconds, float amplitude, std::uint64_t seed,
                                                 int frequency) {
    frequency = FrequencyOrDefault(name, frequency);
    seconds = Limited(name, "length", seconds, 1.0f / static_cast<float>(frequency), kMaxGeneratedSeconds);
    amplitude = Limited(name, "amplitude", amplitude, 0.0f, 1.0f);
    std::vector<float> samples(FrameCount(seconds, frequency));
    RandomGenerator random(seed);
    // Chosen so that the envelope falls to a thousandth over the clip: 1 at the start, about 0.032
    // halfway and close to 0.001 at the end. Hence there is no call to FadeEnds, which would also
    // soften the sharp start.
    const double decayPerFrame = std::log(1000.0) / static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float envelope = static_cast<float>(std::exp(-decayPerFrame * static_cast<double>(i)));
        samples[i] = amplitude * envelope * random.Range(-1.0f, 1.0f);
    }
    return Create(std::move(name), std::move(samples), 1, frequency);
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= samples() || channel < 0 || channel >= channels_) return 0.0f;
    // Samples are interleaved by frame: in a stereo clip, frame 3 of channel 1 is element 7.
    return data_[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
}

// ---- WAV ---------------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Sound file '" + path + "' could not be opened.");
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    // A failed size query gives -1, and the sign is tested before the cast would turn it into a
    // huge number. The limit is checked before memory is taken for the file.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxWavBytes) {
        Log::Error("Sound file '" + path + "' could not be read or is larger than 512 MB.");
        return nullptr;
    }
    file.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    // An empty file skips the read and is refused by FromWavBytes as too short.
    if (!bytes.empty() && !file.read(reinterpret_cast<char*>(bytes.data()), length)) {
        Log::Error("Sound file '" + path + "' could not be read.");
        return nullptr;
    }
    // Without a separator the search gives npos, and adding 1 wraps to 0, so the whole path is
    // kept.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    // Only the last extension goes: "door.open.wav" becomes "door.open", while ".wav" keeps its
    // name because its dot comes first.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    auto clip = FromWavBytes(std::move(name), bytes.data(), bytes.size());
    if (!clip) Log::Error("Sound file '" + path + "' was not loaded.");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const std::uint8_t* bytes, std::size_t size) {
    // Uses the name by reference, so it must not be called once the name has been moved into
    // Create.
    auto fail = [&](const std::string& why) {
        Log::Error("Sound '" + name + "' is not a usable WAV file: " + why + ".");
        return std::shared_ptr<AudioClip>();
    };
    if (!bytes || size < 12) return fail("it is shorter than a WAV header");
    const Reader r{bytes, size};
    if (!r.Tag(0, "RIFF") || !r.Tag(8, "WAVE")) return fail("it does not start with RIFF....WAVE");

    std::optional<WavFormat> format;
    std::string error;
    std::size_t dataAt = 0, dataLength = 0;
    bool haveData = false;
    // The condition guarantees a full 8-byte chunk header, which also keeps size - body from
    // wrapping below zero. Unknown chunks are stepped over; if a kind is repeated, the last one
    // counts.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::size_t length = r.U32(at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min(length, size - body);
        if (r.Tag(at, "fmt ")) {
            format = ParseFormat(r, body, available, error);
            if (!format) return fail(error);
        } else if (r.Tag(at, "data")) {
            // Only the position is noted, because the format chunk may come after the data;
            // decoding waits until the walk is over.
            dataAt = body;
            dataLength = available;
            haveData = true;
            if (available < length)
                Log::Warning("Sound '" + name + "': the WAV data is cut short (" + std::to_string(available) + " of " +
                             std::to_string(length) + " bytes); what is there is kept.");
        }
        // A chunk that runs past the end must be the last, as no next header can be found after
        // it.
        if (available < length) break;
        // A body of 5 bytes is followed by one pad byte, so the next header lies 6 bytes after the
        // body's start.
        at = body + length + (length & 1);  // chunks are padded to an even size
    }
    if (!format) return fail("it has no format chunk");
    if (!haveData) return fail("it has no data chunk");

    const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format->channels);
    // Rounds down, so a cut-off frame is dropped: 10 bytes at 4 per frame give 2 frames.
    // ParseFormat has ensured that the divisor is not 0.
    const std::size_t frames = dataLength / frameBytes;
    std::vector<float> samples(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(bytes + dataAt + i * sampleBytes, *format);
    return Create(std::move(name), std::move(samples), format->channels, format->frequency);
}

std::vector<std::uint8_t> AudioClip::ToWavBytes() const {
    const auto dataBytes = static_cast<std::uint32_t>(data_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size counts what follows this field: the 44 header bytes less the first 8, plus the
    // data. One second of mono at 44100 Hz has 88200 data bytes and stores 88236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kPcm);
    PutU16(out, static_cast<std::uint16_t>(channels_));
    PutU32(out, static_cast<std::uint32_t>(frequency_));
    PutU32(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    PutU16(out, static_cast<std::uint16_t>(channels_ * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float sample : data_) {
        // Without the clamp, 1.5 would scale to 49151 and wrap to a negative sample. Reading
        // divides by 32768, so 0.5 is stored as 16384 and comes back exact, while 1 comes back
        // slightly below 1.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace engine
