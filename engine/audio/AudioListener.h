// The ears of the scene (on the main camera) and the game-wide sound switches: the master volume
// the settings panel stores and the pause of all audio behind the in-game sound button.
// 3D sources are panned and faded relative to the first enabled listener on an active object.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // Master volume of every source [Limits: 0..1; outside is clamped with a warning].
    static float volume();
    static void SetVolume(float volume);
    // While true every source is held where it is; false carries on.
    static bool pause();
    static void SetPause(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Leave();
    bool registered_ = false;
};

}  // namespace engine
