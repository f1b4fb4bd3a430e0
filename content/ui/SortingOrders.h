// The drawing order of the game's screen canvases, kept together so the layering reads in one place.
#pragma once

namespace content {

// A canvas of higher order draws over the lower ones and takes their taps first. The intro flight's
// markers and the tutorial's cards lie lowest, so the node panel, which opens beside its node
// wherever that is on the screen, is never hidden under a card; the node panel and the turret shop
// come next; the HUD covers them, so its pause, nickname and end panels hide the building buttons
// while they are open; the notification banner and the combination cards show over the HUD's
// panels; the open effect shop covers everything, so nothing behind it takes a tap; the reward
// offer, which stops the clock, covers the effect shop's button too. The loading
// screen's cover lies over all of them, so the scene fades in and out as one picture.
inline constexpr int kCameraGuidesSortingOrder = 8;
inline constexpr int kBuildingPanelsSortingOrder = 10;
inline constexpr int kHudSortingOrder = 15;
inline constexpr int kHudFeedbackSortingOrder = 20;
inline constexpr int kEffectShopSortingOrder = 30;
inline constexpr int kRewardOfferSortingOrder = 40;
inline constexpr int kLoadingCoverSortingOrder = 100;

}  // namespace content
