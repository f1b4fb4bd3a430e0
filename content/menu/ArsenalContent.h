// The arsenal of the level select screen: the five turret tabs, the chosen turret's picture and
// name, its three skill rows with their upgrade buttons, and the confirmation that spends a
// skill point.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class LevelSelector;

namespace content::menu {

// The arsenal under the level select `screen`, closed, wired to `selector`. It leaves the
// screen's top bar uncovered, so the skill points stay in sight.
engine::GameObject& PlaceArsenal(engine::GameObject& screen, LevelSelector& selector);

}  // namespace content::menu
