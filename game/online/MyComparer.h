// Puts leaderboard entries in order of the round reached, lowest first.
#pragma once

#include "game/online/FirebaseUsers.h"

class MyComparer {
public:
    // -1 when x's round is below y's, 0 when they are equal, 1 when it is above.
    int Compare(const FirebaseUsers& x, const FirebaseUsers& y) const {
        if (x.UserPoint() < y.UserPoint()) return -1;
        if (x.UserPoint() > y.UserPoint()) return 1;
        return 0;
    }
    // The same order as a "comes before" test, for the standard sorts.
    bool operator()(const FirebaseUsers& x, const FirebaseUsers& y) const { return Compare(x, y) < 0; }
};
