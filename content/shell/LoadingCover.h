// What every scene carries around its play: the loading screen (the cover that fades out when the
// scene starts and in when it is left, with the progress bar of the next scene's load), the ad
// component and the achievement bridge that live across scenes, and the frame-rate and quit
// controls.
#pragma once

class LoadAnimControl;

namespace content {

struct LoadingCoverSettings {
    // Leaving the scene passes through the break hook (which never shows a break).
    bool isShowAd = false;
    // The scene takes part in the banner hook (which never shows a banner).
    bool isAdmobEnableOnThisScene = false;
};

// Places the scene's loading screen on a canvas above every other and returns its control. The
// cover lets taps through while it fades out at scene start and takes them once the scene is left.
LoadAnimControl* PlaceLoadingCover(const LoadingCoverSettings& settings);
// Places the ad component; the first one lives on across scenes, later copies remove themselves.
void PlaceAdComponent();
// Places the frame-rate control (30 frames a second) and the quit action.
void PlaceSystemControls();
// Both of the above and the achievement bridge: what every scene has besides its loading screen.
void PlaceShellPieces();

}  // namespace content
