// Core Defense: the game executable.
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    return app::RunGame(std::vector<std::string>(argv + 1, argv + argc));
}
