// The main menu's look, shared by its screens: the colours of backgrounds, frames and buttons,
// in the HUD's palette, and the sizes of its text.
#pragma once

#include "engine/render/Color.h"

namespace content::menu {

inline constexpr engine::Color kBackdropColor{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr engine::Color kBarColor{0.08f, 0.09f, 0.12f, 0.80f};
inline constexpr engine::Color kFrameColor{0.12f, 0.14f, 0.19f, 1.0f};
inline constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.65f};
inline constexpr engine::Color kButtonColor{0.18f, 0.22f, 0.30f, 1.0f};
inline constexpr engine::Color kPlayColor{0.20f, 0.55f, 0.25f, 1.0f};
inline constexpr engine::Color kGoldColor{0.55f, 0.45f, 0.15f, 1.0f};
inline constexpr engine::Color kDangerColor{0.65f, 0.25f, 0.18f, 1.0f};
inline constexpr engine::Color kUnusableColor{0.22f, 0.23f, 0.26f, 1.0f};
inline constexpr engine::Color kTrackColor{0.20f, 0.20f, 0.24f, 1.0f};
inline constexpr engine::Color kExperienceColor{0.30f, 0.65f, 1.00f, 1.0f};
inline constexpr engine::Color kTitleColor{1.0f, 0.84f, 0.30f, 1.0f};
inline constexpr engine::Color kQuietTextColor{0.70f, 0.74f, 0.80f, 1.0f};
inline constexpr engine::Color kErrorColor{0.95f, 0.35f, 0.30f, 1.0f};
inline constexpr engine::Color kLockColor{0.02f, 0.03f, 0.05f, 0.55f};

inline constexpr int kTitleFont = 40;
inline constexpr int kButtonFont = 26;
inline constexpr int kTextFont = 22;

}  // namespace content::menu
