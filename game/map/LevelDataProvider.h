// The level catalogue of the campaign scene: it holds every campaign level, picks the one the
// player selected, places its map half a second after the scene starts, and hands the level's
// waves, turret slots, money, camera limits and intro flags to the session, the camera and the
// victory panel. A selection outside the catalogue sends the player back to the menu.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/map/LevelData.h"

class LoadAnimControl;
class WinLevel;

class LevelDataProvider : public engine::Component {
public:
    // The registered catalogue; a later one destroys its own object.
    static inline engine::Ref<LevelDataProvider> Instance;
    engine::Ref<WinLevel> winLevel;
    // The scene's loading screen: a level that cannot be made goes back to the menu through it.
    engine::Ref<LoadAnimControl> loadAnimControl;
    // The campaign, in any order.
    std::vector<LevelData> levelDatas;
    // The level that was loaded, and the highest level id in the catalogue (at least 1).
    int getLevel = 0;
    int getMaxLevel = 1;
    // Hands a loaded level to the camera: its pan limits (BoundX[0], BoundX[1], BoundZ[0],
    // BoundZ[1]), then its first place, then its intro flags. Set by the scene that holds the
    // camera; without it the camera is left alone.
    std::function<void(const LevelData&)> handToCamera;

    // Waits 0.5 s of game time, then creates the selected level once; without a selection holder
    // it waits one frame and ends with no level.
    engine::Routine StartInitialize();
    // Places the selected level's map and hands its numbers on. A selection outside the catalogue
    // logs "LevelData is empty." and loads the menu; a map that cannot be placed logs "Level
    // prefab not be Instantiate" and loads the menu, the level's numbers still being handed on.
    void CreateLevel();

protected:
    void Awake() override;
    void Start() override;

private:
    // Raises getMaxLevel over the whole catalogue and returns the last entry with the selected
    // id, or none.
    const LevelData* FindSelectedLevel();
    void PlaceMap(const LevelData& level);
    void HandToSession(const LevelData& level);
    void HandToVictoryPanel();
};
