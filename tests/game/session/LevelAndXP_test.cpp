// The experience curve and skill points.
#include <gtest/gtest.h>

#include "game/session/LevelAndXP.h"

namespace {

TEST(LevelAndXPTest, CurveValues) {
    LevelAndXP curve;
    EXPECT_EQ(curve.GetMaxXP(1), 1000.0f);
    EXPECT_EQ(curve.GetMaxXP(2), 2462.0f);
}

TEST(LevelAndXPTest, LevelsOutsideTheCurveRepeatThePreviousResult) {
    LevelAndXP curve;
    EXPECT_EQ(curve.GetMaxXP(0), 0.0f) << "nothing computed yet";
    // Called only for its effect: it leaves 2462 as the last computed result, which levels 50 and
    // -1 then give back.
    curve.GetMaxXP(2);
    EXPECT_EQ(curve.GetMaxXP(50), 2462.0f);
    EXPECT_EQ(curve.GetMaxXP(-1), 2462.0f);
}

TEST(LevelAndXPTest, SkillPointsDoubleFromLevel36) {
    const LevelAndXP curve;
    EXPECT_EQ(curve.GetSkillPoint(2), 1);
    // Levels 35 and 36 sit on either side of the step, so moving it by one level fails here.
    EXPECT_EQ(curve.GetSkillPoint(35), 1);
    EXPECT_EQ(curve.GetSkillPoint(36), 2);
    EXPECT_EQ(curve.GetSkillPoint(50), 2);
}

}  // namespace
