// A sound player on a game object: the Core's hit sound, a zombie's groans, a turret's shots, the
// audio manager's music and interface sounds. Its playing state lives on the game thread and
// moves with the frame's unscaled time, so it behaves the same with or without a sound device: a
// 2 s clip without loop stops playing 2 s of frames after Play, even at time scale 0. Pausing all
// audio (AudioListener::SetPause) holds every source where it is.
//
// Fields are read live each frame; values out of range are used clamped, with one warning per
// source. The clip is taken when Play is called: changing `clip` affects the next Play.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

class AudioSource final : public Component {
public:
    static constexpr int kMaxOneShots = 8;
    static constexpr float kMaxPitch = 3.0f;

    std::shared_ptr<const AudioClip> clip;
    // Loudness [Limits: 0..1].
    float volume = 1.0f;
    // Playback rate: 2 plays an octave higher and twice as fast [Limits: 0..3].
    float pitch = 1.0f;
    bool loop = false;
    // 0 plays flat in both ears; 1 places the sound at the object, panned and faded by distance
    // from the enabled AudioListener [Limits: 0..1].
    float spatialBlend = 0.0f;
    // A muted source keeps playing, silently.
    bool mute = false;
    // Plays `clip` each time the source becomes enabled on an active object.
    bool playOnAwake = true;
    // 3D fading: full loudness within minDistance, minDistance / distance beyond, no quieter than
    // at maxDistance. World units [Limits: 0 < minDistance <= maxDistance].
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Plays `clip` from its start (a playing or paused source starts over). A disabled source or
    // one without a clip is refused with a warning.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and every one-shot where they are; UnPause carries on.
    void Pause();
    void UnPause();
    // Plays another clip once over whatever this source plays, at volume x volumeScale
    // [Limits: volumeScale 0..1]. At most kMaxOneShots at once: a new one replaces the oldest.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    // Whether the clip or a one-shot is sounding (false while paused by Pause; true while all
    // audio is paused through the listener, which only holds the source still).
    bool isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
    bool isPaused() const { return paused_; }
    // Seconds into the clip; 0 when it is not playing.
    float time() const { return playing_ ? static_cast<float>(position_) : 0.0f; }
    // Moves the playing clip to `seconds` [Limits: 0 <= seconds < clip length]; outside is clamped
    // with a warning. Nothing happens when the clip is not playing.
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixer;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        double position;
        float volumeScale;
        std::uint64_t playId;
    };

    enum WarnBit : std::uint8_t { kVolume = 1, kPitch = 2, kBlend = 4, kDistance = 8, kScale = 16 };

    // Called by the mixer once per frame while this source is registered.
    void Advance(double seconds);
    float Checked(float value, float lo, float hi, WarnBit bit, const char* field) const;
    float checkedVolume() const { return Checked(volume, 0.0f, 1.0f, kVolume, "volume"); }
    float checkedPitch() const { return Checked(pitch, 0.0f, kMaxPitch, kPitch, "pitch"); }
    float checkedBlend() const { return Checked(spatialBlend, 0.0f, 1.0f, kBlend, "spatialBlend"); }
    void Leave();

    std::shared_ptr<const AudioClip> playingClip_;
    double position_ = 0.0;  // seconds into playingClip_
    std::uint64_t playId_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
    mutable std::uint8_t warned_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
