// The HUD feedback a game scene shows: the notification banner, the combination cards and the
// damage numbers, with their templates. A scene calls the Place functions while it is built.
#pragma once

#include "engine/core/Template.h"

namespace content {

// A screen-space canvas "NotificationCanvas" with the banner (a background image and its text,
// the registered Notification) and the combination notifier with its card template.
void PlaceNotifications();
// The parent of the pooled damage numbers ("DamagePopUpBox") and one number standing in it, so
// the pool is filled and the damage-text setting read when the scene starts; also registers the
// "GameAssets" resource.
void PlaceDamagePopUps();

// One combination card: the result's name, three icons and three sparkle effects.
const engine::Template& CombinationCard();
// One damage number: a 3D text with a DamagePopUp.
const engine::Template& DamagePopUpTemplate();
// The "GameAssets" resource: the holder of the damage number template.
const engine::Template& GameAssetsResource();

}  // namespace content
