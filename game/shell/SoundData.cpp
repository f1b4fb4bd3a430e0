// Filling a sound table entry within its limits.
#include "game/shell/SoundData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace {

// Builds a sound table entry whose numbers stay within their ranges. Make stores the clip, name
// and loop flag as given and passes volume, pitch and blend through Limited, which returns an
// in-range value silently and otherwise warns and returns a substitute. The entry's player is left
// unset.
float Limited(float value, float lo, float hi, float fallback, MusicName name, const char* field) {
    if (value >= lo && value <= hi) return value;
    // NaN fails both comparisons above and would pass through clamp unchanged, hence the fallback;
    // a pitch of 5 becomes 3.
    const float used = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
    engine::Log::Warning("Sound: " + MusicNameText(name) + " " + field + " " + std::to_string(value) + " is outside [" +
                         std::to_string(lo) + ", " + std::to_string(hi) + "]; " + std::to_string(used) + " is used.");
    return used;
}

}  // namespace

SoundData SoundData::Make(std::shared_ptr<const engine::AudioClip> clip, MusicName soundName, float volume,
                          float pitch, bool loop, float blend) {
    SoundData record;
    record.clip = std::move(clip);
    record.soundName = soundName;
    record.volume = Limited(volume, kMinVolume, kMaxVolume, 1.0f, soundName, "volume");
    record.pitch = Limited(pitch, kMinPitch, kMaxPitch, 1.0f, soundName, "pitch");
    record.loop = loop;
    record.blend = Limited(blend, kMinBlend, kMaxBlend, 0.0f, soundName, "blend");
    return record;
}
