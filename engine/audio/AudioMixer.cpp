// Moving the game's sounds on, handing them to the sound device, and mixing them there.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Turns the state of the registered sources into a list of voices each frame and renders that list
// into stereo samples for the device. OnFrameStart moves the sources on; OnFrameEnd works out
// gains and panning in Publish and swaps the list into shared_. Mix picks it up through
// TakeSnapshot and lets MixVoice add each voice to the buffer. Game and device keep separate play
// positions, matched by play id, so a new id is what makes the device start a sound afresh.
// Sources and listeners are held as plain pointers and must be removed before they die.
constexpr std::size_t kReservedVoices = 256;
constexpr int kMinMixRate = 8000;
constexpr int kMaxMixRate = 384000;
// The frame's passes over the sources ask for the source this many places on, so that it has
// arrived from memory by its turn: a horde's sources lie all over it.
constexpr std::size_t kPrefetchAhead = 8;

void PrefetchAhead(const std::vector<AudioSource*>& sources, std::size_t index) {
    if (index + kPrefetchAhead >= sources.size()) return;
    PrefetchBytes(sources[index + kPrefetchAhead], sizeof(AudioSource));
}

}  // namespace

// The first three buffers trade places through swaps and the last two swap with each other, so all
// need the same room. Up to 256 voices, neither thread has to allocate while handing over.
AudioMixer::AudioMixer() {
    building_.reserve(kReservedVoices);
    shared_.reserve(kReservedVoices);
    inbox_.reserve(kReservedVoices);
    deviceVoices_.reserve(kReservedVoices);
    deviceScratch_.reserve(kReservedVoices);
}

// ---- game thread -------------------------------------------------------------------------

void AudioMixer::OnFrameStart() {
    // Positions stand still during the pause, while OnFrameEnd goes on publishing so that the
    // device learns of it.
    if (paused_) return;
    const double seconds = Engine::Current().clock().unscaledDeltaTime();
    // Sources run no game code while they move on, so the list cannot change during the pass.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        PrefetchAhead(sources_, i);
        sources_[i]->Advance(seconds);
    }
}

void AudioMixer::OnFrameEnd() { Publish(); }

void AudioMixer::SetMasterVolume(float volume) {
    // Tested first because NaN fails both comparisons below and would otherwise be stored as the
    // volume.
    if (std::isnan(volume)) {
        Log::Warning("AudioListener: volume NaN is not a volume; it stays " + std::to_string(masterVolume_) + ".");
        return;
    }
    if (volume < 0.0f || volume > 1.0f) {
        Log::Warning("AudioListener: volume " + std::to_string(volume) + " is outside [0, 1]; it is clamped.");
        volume = std::clamp(volume, 0.0f, 1.0f);
    }
    masterVolume_ = volume;
}

void AudioMixer::Add(AudioSource* source) {
    // A source listed twice would move on twice per frame and be heard twice.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioMixer::AddListener(AudioListener* listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    // Warns when the count reaches two; a third listener adds no further message.
    if (listeners_.size() == 2)
        Log::Warning("There are 2 audio listeners in the scene; 3D sounds are heard from the first one, on '" +
                     listeners_.front()->name() + "'.");
}

// When the front listener leaves, the next one in order of registration becomes the ear.
void AudioMixer::RemoveListener(AudioListener* listener) { std::erase(listeners_, listener); }

std::size_t AudioMixer::voiceCount() const {
    std::size_t count = 0;
    for (const AudioSource* source : sources_) count += (source->playing_ ? 1 : 0) + source->oneShots_.size();
    return count;
}

void AudioMixer::Publish() {
    building_.clear();  // releases the clips of an old snapshot, here on the game thread
    const AudioListener* ear = listener();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        PrefetchAhead(sources_, i);
        const AudioSource* source = sources_[i];
        // Leaving a source out of the snapshot is how the device learns that its sounds have
        // stopped.
        if (!source->playing_ && source->oneShots_.empty()) continue;
        // A muted source is still published, with gain 0, so the device keeps its place and
        // unmuting carries on from there.
        float gain = source->mute ? 0.0f : source->checkedVolume() * masterVolume_;
        float pan = 0.0f;  // -1 all left, +1 all right
        const float blend = source->checkedBlend();
        if (blend > 0.0f && ear) {
            float nearest = source->minDistance, farthest = source->maxDistance;
            // Written as negated comparisons so that a NaN distance is also caught and replaced.
            if (!(nearest > 0.0f) || !(farthest >= nearest)) {
                if (!(source->warned_ & AudioSource::kDistance)) {
                    source->warned_ |= AudioSource::kDistance;
                    Log::Warning("AudioSource on '" + source->name() + "': distances " + std::to_string(nearest) + " to " +
                                 std::to_string(farthest) + " are not 0 < min <= max; 1 to 500 are used.");
                }
                nearest = 1.0f;
                farthest = 500.0f;
            }
            const Transform& head = ear->transform();
            // The offset is turned into the listener's own axes, so that x tells how far to its
            // side the source lies.
            const Vector3 offset = head.InverseTransformDirection(source->transform().position() - head.position());
            const float distance = Magnitude(offset);
            // With nearest 1 and distance 4 the fade is 0.25; at blend 0.5 the gain is then
            // multiplied by 1 + (0.25 - 1) * 0.5 = 0.625.
            const float fade = distance <= nearest ? 1.0f : nearest / std::min(distance, farthest);
            gain *= 1.0f + (fade - 1.0f) * blend;
            // A source practically on top of the listener has no direction, so it stays centred
            // and the division by a near-zero distance is avoided.
            if (distance > 1e-4f) pan = blend * std::clamp(offset.x / distance, -1.0f, 1.0f);
        } else if (blend > 0.0f && !warnedNoListener_) {
            warnedNoListener_ = true;
            Log::Warning("AudioSource on '" + source->name() +
                         "' is a 3D sound but no AudioListener is enabled; 3D sounds are heard unplaced.");
        }
        // Held voices stay in the snapshot, since dropping them would lose the device's place in
        // them.
        const bool held = paused_ || source->paused_;
        if (source->playing_)
            AddVoice(*source, source->playingClip_, source->position_, source->playId_, 1.0f, source->loop, pan, gain, held);
        for (const AudioSource::OneShot& shot : source->oneShots_)
            AddVoice(*source, shot.clip, shot.position, shot.playId, shot.volumeScale, false, pan, gain, held);
    }
    std::lock_guard lock(mutex_);
    // building_ receives the previous contents of shared_, which the next Publish clears.
    building_.swap(shared_);
    sharedFresh_ = true;
}

void AudioMixer::AddVoice(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip, double seconds,
                          std::uint64_t playId, float volumeScale, bool loop, float pan, float gain, bool paused) {
    const float g = gain * volumeScale;
    // Panning only lowers the opposite ear: pan 0.6 gives left 0.4 and right 1.0 of the gain, and
    // pan 0 leaves both full.
    building_.push_back(Voice{clip, playId, seconds, source.checkedPitch(), g * (pan > 0.0f ? 1.0f - pan : 1.0f),
                              g * (pan < 0.0f ? 1.0f + pan : 1.0f), loop, paused});
}

// ---- device thread -----------------------------------------------------------------------

void AudioMixer::TakeSnapshot() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    // Without the fresh flag, a second callback within one frame would swap the older list back
    // in.
    if (!lock.owns_lock() || !sharedFresh_) return;  // keep playing what we have
    // The old inbox_ goes to shared_ for the game thread to release. Until the swap at the end,
    // the clip pointers in deviceVoices_ may dangle, so the loop below reads only ids, positions
    // and ended flags from them.
    inbox_.swap(shared_);
    sharedFresh_ = false;
    lock.unlock();
    // Voices already sounding keep their own place; new ones start where the game has them.
    deviceScratch_.clear();
    for (const Voice& v : inbox_) {
        // Seconds become clip frames: 0.5 s into a 44100 Hz clip is frame 22050.
        DeviceVoice next{v.clip.get(), v.playId, v.startSeconds * v.clip->frequency(), v.rate, v.gainLeft,
                         v.gainRight, v.loop, v.paused, false};
        for (const DeviceVoice& old : deviceVoices_) {
            if (old.playId != v.playId) continue;
            next.position = old.position;
            // A voice the device finished before the game did must stay silent until the game
            // drops it.
            next.ended = old.ended;
            break;
        }
        deviceScratch_.push_back(next);
    }
    deviceVoices_.swap(deviceScratch_);
}

void AudioMixer::Mix(float* interleavedStereo, int frames, int sampleRate) {
    if (!interleavedStereo || frames <= 0) return;
    // MixVoice adds to the buffer, so it has to start at zero; this also leaves silence on the
    // early return below.
    std::fill(interleavedStereo, interleavedStereo + 2 * static_cast<std::size_t>(frames), 0.0f);
    if (sampleRate < kMinMixRate || sampleRate > kMaxMixRate) {
        if (!warnedBadRate_.exchange(true))
            Log::Error("AudioMixer: output rate " + std::to_string(sampleRate) + " Hz is not supported; silence is mixed.");
        return;
    }
    TakeSnapshot();
    for (DeviceVoice& voice : deviceVoices_) MixVoice(voice, interleavedStereo, frames, sampleRate);
    // Clamped after all voices are summed: 0.8 and 0.7 on one sample make 1.5, which becomes 1.
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i)
        interleavedStereo[i] = std::clamp(interleavedStereo[i], -1.0f, 1.0f);
}

// Linear interpolation between the clip's frames, stepping by pitch x clip rate / output rate.
// A clip of more than two channels is heard through its first two.
void AudioMixer::MixVoice(DeviceVoice& voice, float* out, int frames, int sampleRate) const {
    const AudioClip& clip = *voice.clip;
    const auto length = static_cast<std::size_t>(clip.samples());
    if (voice.paused || voice.ended) return;
    if (length == 0) {
        voice.ended = true;
        return;
    }
    // A 22050 Hz clip at pitch 1 on a 44100 Hz output advances half a clip frame per output frame.
    const double step = static_cast<double>(voice.rate) * clip.frequency() / sampleRate;
    // At pitch 0 the voice is silent and keeps its place without ending.
    if (step <= 0.0) return;
    const float* data = clip.data().data();
    const auto channels = static_cast<std::size_t>(clip.channels());
    // A mono clip feeds its single channel to both ears.
    const std::size_t right = channels > 1 ? 1 : 0;
    const double end = static_cast<double>(length);
    for (int i = 0; i < frames; ++i) {
        // Checked before each read, so i0 is always inside the clip. In a looping clip of 100
        // frames, position 100.5 wraps to 0.5.
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.ended = true;
                return;
            }
            voice.position = std::fmod(voice.position, end);
        }
        const auto i0 = static_cast<std::size_t>(voice.position);
        // The last frame has no successor: a loop blends into frame 0, while a single play blends
        // the frame with itself.
        const std::size_t i1 = i0 + 1 < length ? i0 + 1 : (voice.loop ? 0 : i0);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(i0));
        const float* a = data + i0 * channels;
        const float* b = data + i1 * channels;
        out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * voice.gainLeft;
        out[2 * i + 1] += (a[right] + (b[right] - a[right]) * frac) * voice.gainRight;
        voice.position += step;
    }
}

}  // namespace engine
