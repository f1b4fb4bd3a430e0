// The game executable: reads the command line, opens the player's progress store, loads the
// first scene and runs it, then prints the session's summary.
#pragma once

#include <string>
#include <vector>

namespace app {

// Exit status: 0 after a run, 2 for a wrong command line.
int RunGame(const std::vector<std::string>& arguments);

}  // namespace app
