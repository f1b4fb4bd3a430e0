// The game's analytics events: a player's level-up, sent with the signed-in player's name and the
// new level. Nothing is sent while nobody is signed in to the online services.
#pragma once

#include "game/online/FirebaseEventType.h"

class AnalyticsEvents {
public:
    // Sends the event of `firebaseEventType` with `value` (the new level for LevelUp). Signed out,
    // or without the services, it logs "FirebaseEvents system is failed. User not found.".
    static void FirebaseEvents(FirebaseEventType firebaseEventType, int value);
};
