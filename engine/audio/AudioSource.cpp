// Playing, pausing and stopping one sound player, and moving it on frame by frame.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A playing clip reaches its end this close to its length (frames are counted in float seconds).
constexpr double kEndTolerance = 1e-6;

}  // namespace

// Returns the value to use and leaves the field itself untouched: pitch 5 is used as 3. Each field
// has its own bit in warned_, so a bad pitch does not silence a later warning about volume.
float AudioSource::Checked(float value, float lo, float hi, WarnBit bit, const char* field) const {
    if (value >= lo && value <= hi) return value;
    // NaN takes the lower bound, as std::clamp would pass it through.
    const float used = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (!(warned_ & bit)) {
        warned_ |= bit;
        Log::Warning("AudioSource on '" + name() + "': " + field + " " + std::to_string(value) + " is outside [" +
                     std::to_string(lo) + ", " + std::to_string(hi) + "]; " + std::to_string(used) + " is used.");
    }
    return used;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('" + name() + "').");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "' has no clip to play.");
        return;
    }
    playingClip_ = clip;
    position_ = 0.0;
    // A fresh id makes the device begin at the start instead of keeping its place in the earlier
    // play.
    playId_ = Engine::Current().Service<AudioMixer>().NextPlayId();
    playing_ = true;
    // The flag is shared with the one-shots, so any that were held carry on too.
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    playingClip_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source is not marked, otherwise its next one-shot would be held from the start.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('" + name() + "').");
        return;
    }
    if (!oneShot) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot was called without a clip.");
        return;
    }
    const float scale = Checked(volumeScale, 0.0f, 1.0f, kScale, "one-shot volume scale");
    if (oneShots_.capacity() == 0) oneShots_.reserve(kMaxOneShots);
    // New shots go to the back, so the front one is the oldest.
    if (oneShots_.size() >= static_cast<std::size_t>(kMaxOneShots)) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back(OneShot{std::move(oneShot), 0.0, scale, Engine::Current().Service<AudioMixer>().NextPlayId()});
}

void AudioSource::SetTime(float seconds) {
    if (!playing_) return;
    const double length = playingClip_->lengthAsDouble();
    double target = seconds;
    // The negated test also catches NaN, which then becomes 0. For a 2 s clip, a request for 5 s
    // lands at 1.999999 s, just inside the end.
    if (!(target >= 0.0 && target < length)) {
        target = std::isnan(seconds) ? 0.0 : std::clamp(target, 0.0, std::max(0.0, length - kEndTolerance));
        Log::Warning("AudioSource on '" + name() + "': time " + std::to_string(seconds) + " s is outside the clip '" +
                     playingClip_->name() + "' (" + std::to_string(length) + " s); it is clamped.");
    }
    position_ = target;
    // The device hears a new voice that starts at the new place.
    playId_ = Engine::Current().Service<AudioMixer>().NextPlayId();
}

void AudioSource::Advance(double seconds) {
    if (paused_ || seconds <= 0.0) return;
    // One pitch-scaled step serves the clip and the one-shots: 0.02 s at pitch 2 moves each by
    // 0.04 s.
    const double step = seconds * checkedPitch();
    if (playing_) {
        position_ += step;
        const double length = playingClip_->lengthAsDouble();
        if (position_ >= length - kEndTolerance) {
            if (loop && length > 0.0) {
                // Keeps the overshoot so the loop stays in time: 2.02 s in a 2 s clip becomes 0.02
                // s.
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0.0;
                // playingClip_ is set whenever playing_ is true, so both are cleared together.
                playingClip_.reset();
            }
        }
    }
    for (OneShot& shot : oneShots_) shot.position += step;
    // One-shots ignore loop and are dropped at their own clip's end.
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.position >= shot.clip->lengthAsDouble() - kEndTolerance; });
}

void AudioSource::OnEnable() {
    Engine::Current().Service<AudioMixer>().Add(this);
    registered_ = true;
    // Comes after registration, so the mixer already knows the source when it starts.
    if (playOnAwake && clip) Play();
}

void AudioSource::Leave() {
    // Stopping comes before the check, so the clips are let go even if the source was never
    // registered.
    Stop();
    if (!registered_) return;
    // Cleared first, so a second call from OnDestroy does not remove it again.
    registered_ = false;
    if (Engine* engine = Engine::TryCurrent())
        if (auto* mixer = engine->FindService<AudioMixer>()) mixer->Remove(this);
}

void AudioSource::OnDisable() { Leave(); }

void AudioSource::OnDestroy() { Leave(); }

}  // namespace engine
