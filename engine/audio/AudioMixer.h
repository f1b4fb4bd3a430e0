// The game's sound: moves every playing source on by the frame's unscaled time (sound carries on
// while the game is paused by time scale 0; the listener's pause holds it), and mixes what plays
// into the stereo buffer of the window backend's sound device.
//
// Threads. Everything but Mix runs on the game thread. At the end of each frame the mixer writes
// what should be heard (each voice's clip, start position, rate and left/right gains, with volume,
// mute, master volume, pause and 3D placement already applied) into a snapshot and hands it over
// under a mutex held only to swap two buffers. Mix may run on the device's own thread: it takes
// the newest snapshot with try_lock (never waiting on the game), keeps its own play positions per
// voice, and never frees a clip: clips are released on the game thread when an old snapshot is
// overwritten. So what the game does in a frame is heard from the first device callback after
// that frame ends. The backend stops its device before the engine is torn down.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioMixer final : public EngineSystem {
public:
    AudioMixer();

    int order() const override { return kAudioOrder; }
    // Moves playing sources on by the unscaled time of the frame that just passed.
    void OnFrameStart() override;
    // Hands the frame's result over to Mix.
    void OnFrameEnd() override;

    // Adds what plays to `frames` stereo frames (left, right, left, ...) at `sampleRate` samples
    // per second, over silence: the buffer is overwritten. Output is kept within [-1, 1].
    // [Limits: frames >= 0, 8000 <= sampleRate <= 384000]; a bad rate fills silence and logs once.
    // Safe to call from one sound thread while the game thread runs frames.
    void Mix(float* interleavedStereo, int frames, int sampleRate);

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Registration, by the components themselves.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The listener 3D sources are heard from, or null.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

    std::uint64_t NextPlayId() { return ++lastPlayId_; }
    // Sounds playing on the game thread (clips and one-shots of every source), paused ones too.
    std::size_t voiceCount() const;

private:
    struct Voice {  // what the game wants heard of one clip
        std::shared_ptr<const AudioClip> clip;
        std::uint64_t playId;
        double startSeconds;   // where a device that has not heard this voice yet starts it
        float rate;            // pitch
        float gainLeft;
        float gainRight;
        bool loop;
        bool paused;
    };
    struct DeviceVoice {  // the device thread's play state of one voice
        const AudioClip* clip;  // kept alive by inbox_
        std::uint64_t playId;
        double position;        // frames into the clip
        float rate;
        float gainLeft;
        float gainRight;
        bool loop;
        bool paused;
        bool ended;
    };

    void Publish();
    void AddVoice(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip, double seconds,
                  std::uint64_t playId, float volumeScale, bool loop, float pan, float gain, bool paused);
    void TakeSnapshot();
    void MixVoice(DeviceVoice& voice, float* out, int frames, int sampleRate) const;

    float masterVolume_ = 1.0f;
    bool paused_ = false;
    std::uint64_t lastPlayId_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    bool warnedNoListener_ = false;

    // Game thread -> device thread hand-over.
    std::vector<Voice> building_;
    std::vector<Voice> shared_;  // guarded by mutex_
    bool sharedFresh_ = false;   // guarded by mutex_
    std::mutex mutex_;

    // Device thread only.
    std::vector<Voice> inbox_;
    std::vector<DeviceVoice> deviceVoices_;
    std::vector<DeviceVoice> deviceScratch_;
    std::atomic<bool> warnedBadRate_{false};
};

}  // namespace engine
