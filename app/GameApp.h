// The game executable: reads the command line, opens the player's progress store, loads the
// first scene and runs it, then prints the session's summary.
#pragma once

#include <string>
#include <vector>

namespace app {

// Exit status: 0 after a run; 1 when the window cannot be opened or drawn in, or the screenshot
// cannot be written; 2 for a wrong command line.
int RunGame(const std::vector<std::string>& arguments);

}  // namespace app
