// The experience curve: how much experience each player level needs, and the skill points a
// level-up grants.
#pragma once

class LevelAndXP {
public:
    int MaxLvl = 50;
    float baseXP = 1000.0f;
    float LevelMaxXP = 0.0f;

    // Experience needed to leave level getLevel: floor(baseXP * getLevel^1.3) in single precision.
    // Levels outside 1 to MaxLvl - 1 compute nothing and give the previous result (0 if none).
    float GetMaxXP(int getLevel);
    // Skill points for reaching nextLevel: 1 below level 36, 2 from level 36 on.
    int GetSkillPoint(int nextLevel) const;
};
