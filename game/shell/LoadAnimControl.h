// The loading screen every scene carries: a full-screen cover with a progress bar. When a scene
// starts the cover fades out; when the scene is left it fades in, the bar shows, and the next
// scene loads in the background while the bar follows the load. Every scene change of the game
// goes through it. Between the fade-in and the load sits the hook for an interstitial break; no
// break is ever shown, so the static release flag is set at once.
#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
class Slider;
}  // namespace engine

class LoadAnimControl : public engine::Component {
public:
    // The scene's loading screen, when it has one (the last one created).
    static inline engine::Ref<LoadAnimControl> current;
    // A pending load may proceed; shared by every scene. Set by the break hook, cleared by the
    // frame step that starts the load.
    static inline bool interstitialClosed = false;

    // The cover; its colour is always (0.5, 0.8, 0.95) with the alpha taken from Curve.
    engine::Ref<engine::Image> Load_Image;
    // Maps the fade parameter (0 to 1) to the cover's alpha.
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Holds the progress slider; hidden when the scene starts.
    engine::Ref<engine::GameObject> ProgressBar;
    engine::Ref<engine::Slider> slider;
    // The scene takes part in the banner hook.
    bool isAdmobEnableOnThisScene = false;
    // Leaving this scene passes through the interstitial hook.
    bool isShowAd = false;
    // Build index of the scene to load next.
    int goScene = 0;

    void EventUpdate();
    // Leaves for the scene of that build index; ignored while the scene is already being left.
    void LoadTo(int sceneIndexID);
    // The leaving routine: the cover fades in, then the load begins (at once, or once released).
    engine::Routine LoadOut();
    // The arriving routine: the cover fades out.
    engine::Routine LoadIn();
    // Loads the scene in the background; the bar follows the load's progress.
    engine::Routine LoadSceneManager(int SceneID);
    // Asks the ad component for its banner; nothing is shown.
    void OpenBannerAd();

    // The cover's current alpha (what Curve gave last).
    float coverAlpha() const;
    // Whether the scene is being left (the fade-in has begun).
    bool leaving() const { return leaving_; }
    // Whether the next scene has begun loading.
    bool loadStarted() const { return load_ != nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCoverAlpha(float alpha);
    // The break hook between the fade-in and the load.
    void InterstitialHook();
    // Lets the next frame step start the load.
    void Release();

    // Whether the cover takes the player's taps: not while it fades out at scene start (the
    // scene is already playable), but once the scene is being left.
    void SetCoverBlocksTaps(bool blocks);

    engine::Coroutine arriving_;
    std::shared_ptr<engine::AsyncOperation> load_;
    bool leaving_ = false;
    // The fade-in is over and the load waits for the release flag.
    bool awaitingRelease_ = false;
};
