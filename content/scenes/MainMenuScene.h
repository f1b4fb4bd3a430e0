// The main menu (build index 1): the title screen, the level select screen with the arsenal,
// and the settings panel, on one screen canvas, with the holder of the level selection.
#pragma once

namespace content {

void BuildMainMenuScene();

}  // namespace content
